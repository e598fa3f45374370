// A compiled and linked GL program with its uniform locations looked up once by name. Internal
// to the GL backend.
#pragma once

#include <string_view>

namespace engine::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// False, with an error naming `name` and the compiler's log, when it does not build.
    /// The sources start after their version line; `defines` (lines of "#define X") go before both.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, const char* defines = "");
    void Use() const;
    [[nodiscard]] int Uniform(const char* uniformName) const;
    [[nodiscard]] unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
};

/// The shader of every 3D surface: instanced, lit by one directional light, fogged. With
/// TEXTURED defined it samples its texture and discards texels it would draw fully see-through;
/// without, it draws plain colours (no texture read, no discard, so depth is tested before
/// shading). FOG_MODE (0 to 3, as `FogMode` + 1, 0 for no fog) must be defined.
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
/// The shader of the UI: screen-space triangles with a texture, a tint and a grey flag.
extern const char* const kCanvasVertexShader;
extern const char* const kCanvasFragmentShader;

}  // namespace engine::gl
