// A frame of the GL renderer as plain data: what every camera draws (instanced runs over one
// buffer of instances) and the UI's triangles in batches, with every value the draw reads.
// The renderer first records the frame, then compares it with the one on screen: a frame equal
// in every value would put the same picture there again, so it is neither drawn nor presented.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <vector>

namespace engine {

inline bool operator==(const UiVertex& a, const UiVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color && a.grey == b.grey && a.fullSize == b.fullSize;
}

}  // namespace engine

namespace engine::gl {

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    /// Texture coordinates become xy + uv × zw (a text's place in the atlas).
    glm::vec4 uvRect{0, 0, 1, 1};
    friend bool operator==(const Instance&, const Instance&) = default;
};

enum class ScenePhase : std::uint8_t { Opaque, Transparent, Labels };

/// One instanced draw: `count` instances from `first` of the frame's instance buffer.
struct SceneRun {
    unsigned vao = 0;
    int indexCount = 0;
    unsigned texture = 0;
    bool unlit = false;
    /// Drawn by the shader that reads the texture and may discard see-through texels; surfaces
    /// of the white texture (plain colours) use the one that does neither, which also lets the
    /// rasteriser test depth before shading.
    bool textured = false;
    ScenePhase phase = ScenePhase::Opaque;
    int first = 0, count = 0;
    friend bool operator==(const SceneRun&, const SceneRun&) = default;
};

/// One camera: its target, clear, matrices and runs.
struct ScenePass {
    unsigned framebuffer = 0;  // 0: the screen
    int width = 0, height = 0;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background;
    glm::mat4 viewProjection{1}, view{1};
    std::uint32_t firstRun = 0, runCount = 0;
    friend bool operator==(const ScenePass&, const ScenePass&) = default;
};

struct UiBatch {
    unsigned texture = 0;
    bool clipped = false;
    Rect clip;
    bool repeat = false;  // texture coordinates run past 0..1 (an offset texture) and wrap around
    int first = 0, count = 0;
    friend bool operator==(const UiBatch&, const UiBatch&) = default;
};

struct SceneLighting {
    glm::vec3 toLight{0, 1, 0}, lightColor{0}, ambient{0};
    int fogMode = 0;
    glm::vec3 fogColor{0}, fogParams{0};
    friend bool operator==(const SceneLighting&, const SceneLighting&) = default;
};

struct RecordedFrame {
    int drawableWidth = 0, drawableHeight = 0;
    PixelRect picture;
    int width = 0, height = 0;  // the picture's size, as the game sees the screen
    SceneLighting lighting;
    std::vector<ScenePass> passes;
    std::vector<SceneRun> runs;
    std::vector<Instance> instances;
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;

    /// Empties the lists, keeping their storage.
    void Clear() {
        passes.clear();
        runs.clear();
        instances.clear();
        uiVertices.clear();
        uiBatches.clear();
    }
    friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

}  // namespace engine::gl
