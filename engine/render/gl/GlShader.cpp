/*
 * Holds the GLSL for scene and canvas drawing and turns a vertex and fragment pair into a linked
 * OpenGL program. The sources carry no version line: Compile puts that and the caller's defines in
 * front, so texturing and fog are fixed when Build runs and each combination is a program of its
 * own. Build stores the linked result in id_, which Use, Uniform and the destructor then work on.
 * All of it needs a current GL context.
 */
#include "engine/render/gl/GlShader.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

// A mat4 attribute takes four locations, so iModel fills 3 to 6 and iColor starts at 7. The
// defines must give FOG_MODE a value, since GLSL does not read an undefined macro in #if as 0. The
// sign test handles mirrored models: scaling by (-1, 1, 1) gives cofactors (1, -1, -1), which
// would turn an up normal down, and the factor -1 restores it.
const char* const kSceneVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvRect;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform bool uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// The light is worked out per vertex: the surfaces are flat-faced, so a face's corners agree,
// and the rasteriser is spared it for every pixel.
out vec3 vLight;
#ifdef TEXTURED
out vec2 vUv;
#endif
flat out vec4 vColor;
#if FOG_MODE != 0
// The view-space position, not its length: a length interpolated across a long road face
// would fog the near end as if it were far away.
out vec3 vViewPosition;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    if (uUnlit) {
        vLight = vec3(1.0);
    } else {
        // The cofactors of the model matrix turn normals as its inverse transpose does, up to
        // a length that normalising removes, without inverting a matrix per vertex.
        mat3 m = mat3(iModel);
        mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
        vec3 normal = (dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0) * (cofactors * aNormal);
        vLight = uAmbient + uLightColor * max(dot(normalize(normal), uToLight), 0.0);
    }
#ifdef TEXTURED
    vUv = iUvRect.xy + aUv * iUvRect.zw;
#endif
    vColor = iColor;
#if FOG_MODE != 0
    vViewPosition = (uView * world).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// FOG_MODE is 0 for none, 1 linear, 2 exponential, 3 exponential squared: a compile-time
// choice, since a software rasteriser runs every side of a branch on a uniform for every pixel.
const char* const kSceneFragmentShader = R"(in vec3 vLight;
#ifdef TEXTURED
in vec2 vUv;
#endif
flat in vec4 vColor;
#if FOG_MODE != 0
in vec3 vViewPosition;
#endif
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, 1 / (end - start), density
out vec4 fragColor;
void main() {
    // Images are stored top row first; mesh coordinates count v from the bottom.
#ifdef TEXTURED
    vec4 color = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (color.a < 0.004) discard;
#else
    vec4 color = vColor;
#endif
    vec3 rgb = color.rgb * vLight;
#if FOG_MODE == 0
    fragColor = vec4(rgb, color.a);
#else
    float vDistance = length(vViewPosition);
#if FOG_MODE == 1
    float fog = clamp((vDistance - uFogParams.x) * uFogParams.y, 0.0, 1.0);
#elif FOG_MODE == 2
    float fog = 1.0 - exp(-uFogParams.z * vDistance);
#else
    float fog = 1.0 - exp(-pow(uFogParams.z * vDistance, 2.0));
#endif
    fragColor = vec4(mix(rgb, uFogColor, fog), color.a);
#endif
}
)";

// Grey and full size travel per vertex, not as uniforms, so differing shapes can share a draw
// call. Give all corners of a triangle the same values, or they blend across it.
const char* const kCanvasVertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGrey;
layout(location = 4) in float aFullSize;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vGrey;
out float vBias;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGrey = aGrey;
    // Far below any level a picture could need: the full-size level, filtered as when enlarged.
    vBias = aFullSize * -32.0;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Grey is taken after tinting and leaves alpha alone; pure red becomes 0.299 in all three
// channels.
const char* const kCanvasFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
in float vGrey;
in float vBias;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y), vBias);
    if (vGrey > 0.5) color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = color;
}
)";

namespace {

// Returns 0 on failure, a name GL never gives a real shader; otherwise the caller must delete the
// result.
GLuint Compile(std::string_view name, GLenum type, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(type);
    // The version directive has to come first, and the defines before the #if lines that test
    // them. The parts are joined with nothing between, so non-empty defines must end in a newline.
    const char* const parts[] = {"#version 330 core\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit; c_str() below stops at the terminator, keeping the zero
        // padding out of the message.
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Renderer: shader '{}' ({}) does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, const char* defines) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    // Both stages have been compiled by now, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log(1024, '\0');
        glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Renderer: shader '{}' does not link: {}", name, log.c_str());
        glDeleteProgram(id_);
        // Keeps the destructor from deleting the same name again.
        id_ = 0;
        return false;
    }
    return true;
}

void Program::Use() const { glUseProgram(id_); }

// Gives -1 for a uniform the linker dropped, such as uFogColor when FOG_MODE is 0; glUniform calls
// silently ignore that location.
int Program::Uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }

}  // namespace engine::gl
