/*
 * Turns the world and the UI's draw list into one recorded frame of plain values, and issues its
 * draws only when that frame has to be shown. RenderScene comes first: it advances the frame
 * counter, empties the record and adds a pass for each camera it can draw. RenderCanvases then
 * appends the UI batches, compares the record with the last one drawn, and either swaps the two
 * and executes or skips the drawing. Meshes are uploaded while recording, so execution needs
 * nothing but the record and GL objects, and ReadFrame can replay the kept frame. The GL context
 * must be current throughout, destruction included.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGeometry.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlMeshDetail.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTextures.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

using gl::Instance;
using gl::RecordedFrame;
using gl::ScenePhase;

// One object as a camera sees it, held until its list is sorted. `distance` serves the sorting
// alone; `instance` is what reaches the GPU. The mesh pointer is borrowed and has to stay valid
// until AddRuns has read it for this camera.
struct DrawItem {
    const Mesh* mesh;
    GLuint texture;
    bool unlit;
    float distance;
    Instance instance;
};

// The GL names of an uploaded mesh. Copying it copies just the names and nothing is freed on
// destruction, so TrimMeshes and ~State delete the objects.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastUsedFrame = 0;
};

// TrimMeshes looks every 120 frames, so an unused mesh actually goes 601 to 720 frames after its
// last use.
constexpr std::uint64_t kMeshKeepFrames = 600;
/// After a touch every change is drawn at once for this long (what the press started: a
/// pop-up scaling in, coins flying), calm or not.
constexpr std::uint64_t kTouchFrames = 180;
/// This long after the last touch, calm frames wait `kIdleSlowdown` times as long.
constexpr std::uint64_t kIdleFrames = 600;
constexpr std::uint64_t kIdleSlowdown = 4;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

/// The scene shader in one of its two forms, with its uniform locations.
struct SceneProgram {
    gl::Program program;
    // GL ignores a uniform set at location -1, so the same setters serve a form of the shader that
    // lacks some of these.
    int viewProjection = -1, view = -1, texture = -1, unlit = -1, toLight = -1, lightColor = -1, ambient = -1, fogColor = -1,
        fogParams = -1;

    // Compiles one form with its `defines` and looks the locations up afterwards, since they exist
    // only in a linked program. On failure the locations keep -1 and the caller gives up.
    bool Build(const char* name, const char* defines) {
        if (!program.Build(name, gl::kSceneVertexShader, gl::kSceneFragmentShader, defines)) return false;
        viewProjection = program.Uniform("uViewProjection");
        view = program.Uniform("uView");
        texture = program.Uniform("uTexture");
        unlit = program.Uniform("uUnlit");
        toLight = program.Uniform("uToLight");
        lightColor = program.Uniform("uLightColor");
        ambient = program.Uniform("uAmbient");
        fogColor = program.Uniform("uFogColor");
        fogParams = program.Uniform("uFogParams");
        return true;
    }
    // Uploads what stays the same for a whole frame. The program is put in use first because
    // glUniform calls act on the current program.
    void SetLighting(const gl::SceneLighting& l) const {
        program.Use();
        glUniform1i(texture, 0);
        glUniform3fv(toLight, 1, glm::value_ptr(l.toLight));
        glUniform3fv(lightColor, 1, glm::value_ptr(l.lightColor));
        glUniform3fv(ambient, 1, glm::value_ptr(l.ambient));
        glUniform3fv(fogColor, 1, glm::value_ptr(l.fogColor));
        // Replaces the end distance by the inverse of the fog's length: start 20 and end 120 give
        // 1 / 100 = 0.01. The floor of 0.0001 keeps equal or reversed distances from dividing by
        // zero or producing a negative factor.
        const glm::vec3 fog{l.fogParams.x, 1 / std::max(l.fogParams.y - l.fogParams.x, 0.0001f), l.fogParams.z};
        glUniform3fv(fogParams, 1, glm::value_ptr(fog));
    }
    // Called for both forms in each pass that draws something, as a uniform set in one program is
    // not seen by the other.
    void SetCamera(const gl::ScenePass& pass) const {
        program.Use();
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
        glUniformMatrix4fv(view, 1, GL_FALSE, glm::value_ptr(pass.view));
    }
};

/// The scene shader's forms: plain and textured, each for every fog mode (0 for none).
struct ScenePrograms {
    // No fog plus the three values of FogMode, which RenderScene shifts up by one. A further mode
    // needs a larger count here, or ExecuteScene clamps it to the last program.
    static constexpr int kFogModes = 4;
    SceneProgram plain[kFogModes], textured[kFogModes];

    // Builds eight programs and stops at the first that fails. The fog mode is a define, so
    // switching fog picks another program instead of setting a uniform.
    bool Build() {
        for (int fog = 0; fog < kFogModes; ++fog) {
            const std::string mode = fmt::format("#define FOG_MODE {}\n", fog);
            if (!plain[fog].Build("scene", mode.c_str()) || !textured[fog].Build("scene (textured)", (mode + "#define TEXTURED\n").c_str()))
                return false;
        }
        return true;
    }
};

}  // namespace

// The renderer's GL objects, caches and recording buffers. The lists are cleared and refilled
// rather than recreated, so a steady scene soon stops allocating.
struct GlRenderer::State {
    ScenePrograms scene;
    gl::Program canvas;
    gl::Textures textures;
    gl::MeshDetail detail;
    // Keyed by mesh id rather than by address, which a later mesh could be given again after this
    // one is gone.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    GLuint instanceVbo = 0;
    // Counted in instances, not bytes; ExecuteScene grows it and never shrinks it.
    std::size_t instanceCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::size_t uiCapacity = 0;
    // Sprites clamp at their edges; a scrolled texture is sampled through this instead.
    GLuint repeatSampler = 0;
    // The labels of the scene read only the full-size level of the atlas (their rooms have no
    // smaller copies), however far away they stand.
    GLuint fullSizeSampler = 0;
    // Advanced once by each RenderScene, drawn or not. It stamps meshes and texts with their last
    // use and times the waits in CanWait.
    std::uint64_t frame = 0;

    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, transparent, labels;
    /// The frame being recorded, and the one last drawn (what the screen shows).
    RecordedFrame next, drawn;
    // False until the first Execute. Before that `drawn` is empty and says nothing about what the
    // screen shows.
    bool hasDrawn = false;
    std::uint64_t drawnFrame = 0;
    /// Frames up to this one follow a touch and are drawn at once; 0 before the first touch.
    std::uint64_t touchedUntil = 0;

    int canvasProjection = -1, canvasTexture = -1;

    // Deleting the name 0 does nothing in GL, so a state whose setup stopped halfway can be
    // destroyed too.
    ~State() {
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        glDeleteBuffers(1, &instanceVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteSamplers(1, &repeatSampler);
        glDeleteSamplers(1, &fullSizeSampler);
    }

    // Finds the mesh's GPU copy or makes it, and stamps it with the current frame. A known id
    // returns at once without looking at the vertices again, so edits to an uploaded mesh under
    // the same id do not reach the GPU.
    GpuMesh& Upload(const Mesh& mesh) {
        auto it = meshes.find(mesh.id());
        if (it != meshes.end()) {
            it->second.lastUsedFrame = frame;
            return it->second;
        }
        GpuMesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // The element buffer binding is stored in the vertex array, so this must happen while
        // `m.vao` is bound. The vertex buffer was captured by the attribute pointers above.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Slots 3 to 8 advance once per instance: four matrix columns, the colour and the texture
        // rectangle. Their pointers are left to ExecuteScene, because they depend on where a run
        // starts in the shared instance buffer.
        for (GLuint i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribDivisor(3 + i, 1);
        }
        // Unbound so that a later element buffer binding cannot change this vertex array.
        glBindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(mesh.indices.size());
        m.lastUsedFrame = frame;
        return meshes.emplace(mesh.id(), m).first->second;
    }

    // Frees meshes that no camera has recorded for a while. Recording stamps a mesh even when the
    // frame is then not drawn, so a still screen does not lose the buffers its kept frame would
    // need for a replay.
    void TrimMeshes() {
        if (frame % 120 != 0) return;
        std::erase_if(meshes, [&](auto& entry) {
            if (frame - entry.second.lastUsedFrame <= kMeshKeepFrames) return false;
            glDeleteVertexArrays(1, &entry.second.vao);
            glDeleteBuffers(1, &entry.second.vbo);
            glDeleteBuffers(1, &entry.second.ibo);
            return true;
        });
    }

    /// Appends the items as runs of one instanced draw each (same mesh, texture and light).
    void AddRuns(std::vector<DrawItem>& items, ScenePhase phase) {
        // Extends a run while the neighbours match and starts another at the first difference.
        // Only adjacent items join: meshes in the order A, A, B, A become three runs, which is why
        // the opaque list is sorted by these same keys beforehand.
        for (std::size_t first = 0; first < items.size();) {
            std::size_t last = first + 1;
            while (last < items.size() && items[last].mesh == items[first].mesh && items[last].texture == items[first].texture &&
                   items[last].unlit == items[first].unlit)
                ++last;
            const GpuMesh& gpu = Upload(*items[first].mesh);
            gl::SceneRun run;
            run.vao = gpu.vao;
            run.indexCount = gpu.indexCount;
            run.texture = items[first].texture;
            run.unlit = items[first].unlit;
            run.textured = items[first].texture != textures.white();
            run.phase = phase;
            // An index into the instances of the whole frame, shared by all cameras, not into this
            // list.
            run.first = static_cast<int>(next.instances.size());
            run.count = static_cast<int>(last - first);
            for (std::size_t i = first; i < last; ++i) next.instances.push_back(items[i].instance);
            next.runs.push_back(run);
            first = last;
        }
    }

    /// Draws a recorded frame; returns its draw calls (the UI's in `uiDraws`).
    int Execute(const RecordedFrame& f, int& uiDraws);
    void ExecuteScene(const RecordedFrame& f, int& draws);
    void ExecuteCanvas(const RecordedFrame& f, int& draws);
};

// Replays the scene part of a record: one upload of all instances, one lighting setup, then the
// passes in order. It leaves the default framebuffer bound and the scissor off, which the canvas
// and ReadFrame build on. It changes nothing in the record, so the same frame can be executed
// twice.
void GlRenderer::State::ExecuteScene(const RecordedFrame& f, int& draws) {
    // Depth and stencil are cleared together everywhere: the buffer holds both, and clearing
    // one alone makes a software rasteriser keep the other pixel by pixel.
    constexpr GLbitfield kDepth = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // The bars beside a picture of another shape than the window stay black; without bars, a
    // first screen camera that clears the picture leaves nothing for this clear to do.
    const auto firstScreen = std::find_if(f.passes.begin(), f.passes.end(), [](const gl::ScenePass& p) { return p.framebuffer == 0; });
    // True when the picture fills the window and the first screen camera clears with a colour. A
    // 1280 × 720 picture in a 1280 × 720 window counts as covered; in a 1280 × 960 window it does
    // not, and the whole window is cleared to black first.
    const bool covered = f.picture == PixelRect{0, 0, f.drawableWidth, f.drawableHeight} && firstScreen != f.passes.end() &&
                         firstScreen->clear == CameraClearFlags::SolidColor;
    // glClear skips the depth buffer while depth writing is off, so it is switched on ahead of the
    // clears.
    glDepthMask(GL_TRUE);
    if (!covered) {
        glViewport(0, 0, f.drawableWidth, f.drawableHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | kDepth);
    }
    // Clears ignore the viewport: the scissor keeps the cameras' clears on the picture.
    glViewport(f.picture.x, f.picture.y, f.width, f.height);
    if (covered) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(f.picture.x, f.picture.y, f.width, f.height);
    }
    glActiveTexture(GL_TEXTURE0);
    if (!f.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        if (f.instances.size() > instanceCapacity) {
            // Grows to at least double, so a slowly rising count seldom reallocates: from 1000, a
            // need of 1001 gives room for 2000. The old contents are dropped, which is fine
            // because the upload below rewrites everything the frame uses.
            instanceCapacity = std::max(f.instances.size(), instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.instances.size() * sizeof(Instance)), f.instances.data());
    }
    // RenderScene records 0 to 3 here; the clamp keeps any other value from indexing past the
    // program arrays.
    const int fog = std::clamp(f.lighting.fogMode, 0, ScenePrograms::kFogModes - 1);
    const SceneProgram& plain = scene.plain[fog];
    const SceneProgram& textured = scene.textured[fog];
    plain.SetLighting(f.lighting);
    textured.SetLighting(f.lighting);

    // A camera that draws nothing and clears only depth (the UI's, over a world without 3-D UI)
    // clears what no later camera reads, as the canvas does not test depth: a fill of every
    // pixel for nothing.
    const auto depthRead = [&](std::size_t index) {
        // Searches the later passes on the same framebuffer. The first that clears makes this
        // pass's depth irrelevant; the first that draws without clearing depends on it. If neither
        // turns up, nobody reads it.
        for (std::size_t later = index + 1; later < f.passes.size(); ++later) {
            const gl::ScenePass& next = f.passes[later];
            if (next.framebuffer != f.passes[index].framebuffer) continue;
            if (next.clear != CameraClearFlags::Nothing) return false;
            if (next.runCount > 0) return true;
        }
        return false;
    };
    for (std::size_t index = 0; index < f.passes.size(); ++index) {
        const gl::ScenePass& pass = f.passes[index];
        const bool target = pass.framebuffer != 0;
        glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
        glViewport(0, 0, pass.width, pass.height);
        if (pass.clear == CameraClearFlags::Depth && pass.runCount == 0 && !depthRead(index)) continue;
        if (pass.clear == CameraClearFlags::SolidColor) {
            const Color& bg = pass.background;
            // A texture keeps the background's transparency, so the UI under its image shows.
            glClearColor(bg.r, bg.g, bg.b, target ? bg.a : 1);
            glClear(GL_COLOR_BUFFER_BIT | kDepth);
        } else if (pass.clear == CameraClearFlags::Depth) {
            glClear(kDepth);
        }
        // Checked after the clear, because a camera that sees nothing must still wipe its target.
        if (pass.runCount == 0) continue;
        plain.SetCamera(pass);
        textured.SetCamera(pass);
        // The full state is set for each pass, since the canvas of the previous frame left depth
        // testing and culling off and blending on.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(target ? GL_CW : GL_CCW);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Setting the camera left the textured program in use. Starting from null makes the first
        // run bind its own program, whichever that is.
        const SceneProgram* bound = nullptr;
        // Matches the state just set. Runs come as opaque, transparent, labels, so within a pass
        // the state only ever moves forward and there is no branch back to opaque.
        ScenePhase phase = ScenePhase::Opaque;
        for (std::uint32_t r = pass.firstRun; r < pass.firstRun + pass.runCount; ++r) {
            const gl::SceneRun& run = f.runs[r];
            if (run.phase != phase) {
                phase = run.phase;
                if (phase == ScenePhase::Transparent || phase == ScenePhase::Labels) {
                    glEnable(GL_BLEND);
                    // Colour blends by the source's alpha, but alpha adds up as coverage: 0.5 over
                    // 0.5 gives 0.5 + 0.5 × 0.5 = 0.75. Using the colour factors for alpha would
                    // give 0.5 and make a camera's texture too transparent in the UI.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    // See-through surfaces are still tested against opaque ones, but writing their
                    // depth would let one hide another.
                    glDepthMask(GL_FALSE);
                }
                // Numbers over everything, nearer ones over farther ones.
                if (phase == ScenePhase::Labels) glDisable(GL_DEPTH_TEST);
            }
            const SceneProgram* program = run.textured ? &textured : &plain;
            if (program != bound) {
                program->program.Use();
                bound = program;
            }
            glBindVertexArray(run.vao);
            // An attribute pointer records the buffer bound at the moment it is set, so the
            // instance buffer has to be bound here.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // Moving the pointers to the run's first instance lets a run start anywhere in the
            // buffer while the draw itself counts from zero. With 96 bytes per instance, a run
            // starting at 10 begins at byte 960.
            const auto offset = static_cast<std::size_t>(run.first) * sizeof(Instance);
            // A 4 × 4 matrix attribute takes four slots, one column each.
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + c * sizeof(glm::vec4)));
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + offsetof(Instance, color)));
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + offsetof(Instance, uvRect)));
            glBindTexture(GL_TEXTURE_2D, run.texture);
            // A bound sampler overrides the texture's own filtering, so it is chosen for each run;
            // 0 returns to the texture's settings.
            glBindSampler(0, run.phase == ScenePhase::Labels ? fullSizeSampler : 0);
            glUniform1i(program->unlit, run.unlit ? 1 : 0);
            glDrawElementsInstanced(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT, nullptr, run.count);
            ++draws;
        }
        glBindSampler(0, 0);
        glEnable(GL_DEPTH_TEST);
        // The next pass clears before it sets its own state. After a transparent or label run
        // depth writing is off, and that clear would leave the old depth in place.
        glDepthMask(GL_TRUE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.width, f.height);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// Draws the UI over the scene. With no depth test, the order of the batches alone decides what
// covers what, so they must be drawn as recorded.
void GlRenderer::State::ExecuteCanvas(const RecordedFrame& f, int& draws) {
    if (f.uiVertices.empty()) return;
    glViewport(f.picture.x, f.picture.y, f.width, f.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    canvas.Use();
    // One unit is one pixel of the picture, with the origin at its bottom left and y upwards, so
    // UI vertices need no other conversion.
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(f.width), 0.0f, static_cast<float>(f.height), -1.0f, 1.0f);
    glUniformMatrix4fv(canvasProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(canvasTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    if (f.uiVertices.size() > uiCapacity) {
        uiCapacity = std::max(f.uiVertices.size(), uiCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    }
    // Storage may have been replaced above, but the buffer's name stays the same, so the attribute
    // pointers set in Init remain valid.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.uiVertices.size() * sizeof(UiVertex)), f.uiVertices.data());
    for (const gl::UiBatch& b : f.uiBatches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor rectangles are in window pixels while clips are relative to the picture,
            // hence the added offset: a picture at x = 160 and a clip at x = 10.4 give 170.
            glScissor(f.picture.x + static_cast<GLint>(std::floor(b.clip.x)), f.picture.y + static_cast<GLint>(std::floor(b.clip.y)),
                      static_cast<GLsizei>(std::ceil(b.clip.width)), static_cast<GLsizei>(std::ceil(b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // Set for every batch, since the previous one may have used the other choice.
        glBindSampler(0, b.repeat ? repeatSampler : 0);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++draws;
    }
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// The scene goes first because the UI blends over it. `uiDraws` is overwritten, not added to, and
// its draws are also part of the returned total.
int GlRenderer::State::Execute(const RecordedFrame& f, int& uiDraws) {
    int draws = 0;
    ExecuteScene(f, draws);
    uiDraws = 0;
    ExecuteCanvas(f, uiDraws);
    return draws + uiDraws;
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

// Defined here because unique_ptr can delete a State only where its full definition is known.
GlRenderer::~GlRenderer() = default;

// Returns null when the shaders do not build or GL reports an error. The half-built renderer is
// then destroyed, which frees what it had created.
std::unique_ptr<GlRenderer> CreateGlRenderer() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init()) return nullptr;
    return renderer;
}

// Builds what lasts for the renderer's lifetime. The instance and UI buffers get names but no
// storage; with their capacities at 0, the first frame that needs them allocates it.
bool GlRenderer::Init() {
    State& s = *state_;
    if (!s.scene.Build() || !s.canvas.Build("canvas", gl::kCanvasVertexShader, gl::kCanvasFragmentShader))
        return false;
    s.canvasProjection = s.canvas.Uniform("uProjection");
    s.canvasTexture = s.canvas.Uniform("uTexture");
    glGenBuffers(1, &s.instanceVbo);

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glBindVertexArray(s.uiVao);
    // Must be bound before the pointers below, which record it. The offsets come from UiVertex
    // itself, so reordering its fields is harmless, but changing a field's type or size needs a
    // change here.
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, grey)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, fullSize)));
    glBindVertexArray(0);
    glGenSamplers(1, &s.repeatSampler);
    // Plain linear filtering: the white texture of colour-only images has no mipmaps.
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenSamplers(1, &s.fullSizeSampler);
    glSamplerParameteri(s.fullSizeSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.fullSizeSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.fullSizeSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s.fullSizeSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL holds an error until it is asked for, so one check at the end covers the calls above.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Renderer: GL error 0x{:x} while setting up", error);
        return false;
    }
    return true;
}

// Records what the cameras see without drawing it to the screen; RenderCanvases decides later
// whether it is drawn. Each camera gathers its items into three lists, sorts them and turns them
// into runs.
void GlRenderer::RenderScene(World&) {
    State& s = *state_;
    // Raised before anything is stamped, so the first frame is 1 and a `touchedUntil` of 0 always
    // lies in the past.
    ++s.frame;
    RecordedFrame& f = s.next;
    f.Clear();
    f.drawableWidth = Screen::drawableWidth();
    f.drawableHeight = Screen::drawableHeight();
    f.picture = Screen::picture();
    // A size of zero would make the canvas projection divide by zero.
    f.width = std::max(Input::screenWidth, 1);
    f.height = std::max(Input::screenHeight, 1);

    Camera::AllCameras(s.cameras);

    const Light* light = Light::Main();
    gl::SceneLighting& lighting = f.lighting;
    // Points from the surface to the light, so the light's direction is negated. Without a light
    // the colour is zero, so the upward default has no effect and ambient light remains.
    lighting.toLight = light ? -light->direction() : glm::vec3(0, 1, 0);
    lighting.lightColor = light ? glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity : glm::vec3(0);
    const Color& ambient = RenderSettings::ambientLight;
    lighting.ambient = {ambient.r, ambient.g, ambient.b};
    // Zero is reserved for no fog, so Linear becomes 1, Exponential 2 and ExponentialSquared 3,
    // the indices of ScenePrograms.
    lighting.fogMode = RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) + 1 : 0;
    lighting.fogColor = {RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b};
    lighting.fogParams = {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity};

    const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
    const Mesh& cube = *Mesh::Primitive(PrimitiveType::Cube);

    for (Camera* camera : s.cameras) {
        const RenderTexture* target = camera->targetTexture.get();
        const unsigned framebuffer = target ? s.textures.Target(*target->sprite()) : 0;
        // Without a framebuffer the pass would carry 0, which means the screen, and this camera
        // would paint over the window.
        if (target && !framebuffer) continue;
        gl::ScenePass pass;
        pass.framebuffer = framebuffer;
        pass.width = camera->pixelWidth();
        pass.height = camera->pixelHeight();
        pass.clear = camera->clearFlags;
        pass.background = camera->backgroundColor;
        pass.view = camera->worldToCameraMatrix();
        // GL stores a framebuffer's bottom row first, sprites their top row: a texture is drawn
        // upside down so that it reads like every other sprite, which turns the triangles' winding.
        const glm::mat4 flip = target ? glm::scale(glm::mat4(1), {1, -1, 1}) : glm::mat4(1);
        // The flip comes last, after projection, so it mirrors the finished picture vertically
        // without touching the view matrix.
        pass.viewProjection = flip * camera->projectionMatrix() * pass.view;
        const Vector3 eye = camera->transform()->position();
        // Billboards and labels that face the camera take this rotation and so lie parallel to the
        // picture, instead of each turning towards the eye.
        const glm::mat4 facing = glm::mat4_cast(camera->transform()->rotation());
        // Pixels on screen per world unit one unit in front of the camera (or anywhere, for an
        // orthographic one).
        const float pixelsPerUnit = camera->orthographic
                                        ? static_cast<float>(pass.height) / (2 * std::max(camera->orthographicSize, 1e-4f))
                                        : static_cast<float>(pass.height) / (2 * std::tan(glm::radians(camera->fieldOfView) / 2));

        s.opaque.clear();
        s.transparent.clear();
        s.labels.clear();
        auto item = [&](const Mesh* mesh, GLuint texture, bool unlit, const glm::mat4& model, const Color& color) {
            // The fourth column is the model's position, so distance is measured from the eye to
            // the object's origin, not to its nearest surface.
            const Vector3 position{model[3]};
            return DrawItem{mesh, texture, unlit, glm::length(position - eye), {model, ToVec(color)}};
        };
        auto add = [&](const Mesh* mesh, GLuint texture, bool unlit, bool transparent, const glm::mat4& model, const Color& color) {
            (transparent ? s.transparent : s.opaque).push_back(item(mesh, texture, unlit, model, color));
        };

        const auto& renderers = MeshRenderer::All();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            MeshRenderer* r = renderers[i];
            if (!camera->DrawsLayer(r->gameObject()->layer())) continue;
            const Mesh* mesh = r->mesh();
            // Skipped here because Upload and a draw of zero indices would be wasted work.
            if (!mesh || mesh->indices.empty()) continue;
            const bool transparent = r->IsTransparent();
            const Color color = r->ResolvedColor();
            // Blended and fully see-through: it would leave every pixel as it was.
            if (transparent && color.a <= 0) continue;
            const glm::mat4& model = r->transform()->localToWorldMatrix();
            // The primitive's radius (0.5) under the longest axis of the model.
            const float radius =
                0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
            // An orthographic camera shows things equally large at any distance, so it divides by
            // 1. The floor avoids dividing by zero when the eye sits on the object's origin.
            const float distance = camera->orthographic ? 1.0f : std::max(glm::length(Vector3{model[3]} - eye), 1e-4f);
            // For a picture 1080 pixels high and a 60 degree view, one unit covers about 935
            // pixels at distance 1. A sphere of scale 1 at distance 20 then has a radius of 0.5 ×
            // 935 / 20 = 23 pixels and gets the 16-slice copy; at distance 40 it is 12 pixels and
            // gets the 12-slice one.
            mesh = s.detail.For(mesh, radius * pixelsPerUnit / distance);
            add(mesh, s.textures.Of(r->ResolvedTexture()), r->sharedMaterial()->unlit, transparent, model, color);
        }

        const auto& systems = ParticleSystem::All();
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const ParticleSystem* ps = systems[i];
            if (!camera->DrawsLayer(ps->gameObject()->layer())) continue;
            const bool billboard = ps->renderMode == ParticleRenderMode::Billboard;
            for (const Particle& p : ps->particles()) {
                const float size = ps->SizeOf(p);
                const Color color = ps->ColorOf(p);
                // Matrices act from right to left: the particle is scaled, then turned, then
                // moved. In another order its offset would be turned or scaled as well.
                glm::mat4 model = glm::translate(glm::mat4(1), ps->WorldPosition(p));
                model = billboard ? model * facing : model * glm::mat4_cast(math::Euler(p.rotation));
                model = glm::scale(model, {size, size, size});
                // Billboards are unlit and always blended. Cubes are lit and join the opaque list
                // from an alpha of 0.999 up, where they write depth and can share one instanced
                // draw; fading ones move to the sorted see-through list.
                if (billboard) add(&quad, s.textures.dot(), true, true, model, color);
                else add(&cube, s.textures.white(), false, color.a < 0.999f, model, color);
            }
        }

        const auto& labels = TextMesh::All();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const TextMesh* label = labels[i];
            if (label->text().empty() || !camera->DrawsLayer(label->gameObject()->layer())) continue;
            TextStyle style;
            style.fontSize = label->fontSize;
            style.bold = label->bold;
            style.outlineWidth = std::max(label->outlineWidth, 0);
            style.outlineColor = label->outlineColor;
            style.alignment = label->alignment == TextAlignment::Left    ? TextAnchor::MiddleLeft
                              : label->alignment == TextAlignment::Right ? TextAnchor::MiddleRight
                                                                         : TextAnchor::MiddleCenter;
            // An outlined text is rasterised in its colours; the quad then only carries the alpha.
            const bool outlined = style.outlineWidth > 0;
            // Text without an outline is rasterised white and coloured by its tint, so its raster
            // does not depend on the label's colour. The 0 means no wrapping.
            const gl::TextTexture& text =
                s.textures.Text(label->text(), style, 0, s.frame, outlined ? label->color : Color::White());
            if (!text.texture) continue;
            const float lineHeight = static_cast<float>(FontLibrary::Default().LineHeight(label->fontSize));
            // World units per raster pixel. With characterSize 0.5 and a line height of 80 pixels
            // this is 0.00625, so a raster of 160 × 80 becomes a quad of 1 × 0.5.
            const float unit = label->characterSize / std::max(lineHeight, 1.0f);
            const float w = static_cast<float>(text.width) * unit, h = static_cast<float>(text.height) * unit;
            // The quad is centred on its origin, so it is moved until the anchor point sits there.
            // UpperLeft has anchors 0 and 1: a 1 × 0.5 quad moves by (0.5, -0.25), to the right
            // and below the object. MiddleCenter moves by nothing.
            const Vector2 offset{(0.5f - AnchorX(label->anchor)) * w, (0.5f - AnchorY(label->anchor)) * h};
            const Transform* t = label->transform();
            // Facing the camera keeps the object's position and scale and replaces its rotation by
            // the camera's.
            glm::mat4 model = label->faceCamera ? glm::translate(glm::mat4(1), t->position()) * facing * glm::scale(glm::mat4(1), t->lossyScale())
                                                : t->localToWorldMatrix();
            // Applied inside the label's own axes, so the anchor offset turns and scales with the
            // object.
            model = glm::scale(glm::translate(model, {offset, 0}), {w, h, 1});
            const Color tint = outlined ? Color{1, 1, 1, label->color.a} : label->color;
            DrawItem drawn = item(&quad, text.texture, true, model, tint);
            // Keeping the atlas place in the instance lets different texts share one quad mesh,
            // and neighbours on the same page share one draw.
            drawn.instance.uvRect = {text.place.offset, text.place.scale};
            s.labels.push_back(drawn);
        }

        // Opaque: grouped by what can share one instanced draw, each group near to far so that
        // the depth test spares the rasteriser what nearer surfaces hide.
        std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            // The first three keys are the ones AddRuns compares, so matching items end up side by
            // side. Distance comes last; placed earlier it would split the groups.
            if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
            if (a.texture != b.texture) return a.texture < b.texture;
            if (a.unlit != b.unlit) return a.unlit < b.unlit;
            return a.distance < b.distance;
        });
        // See-through: far to near, so nearer surfaces blend over farther ones.
        const auto farFirst = [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; };
        std::sort(s.transparent.begin(), s.transparent.end(), farFirst);
        // Labels are drawn without a depth test, so this order alone puts the nearer number on
        // top.
        std::sort(s.labels.begin(), s.labels.end(), farFirst);

        pass.firstRun = static_cast<std::uint32_t>(f.runs.size());
        // This order is required: ExecuteScene turns blending on and depth writing off on the way
        // through a pass, and does not turn them back for a later opaque run.
        s.AddRuns(s.opaque, ScenePhase::Opaque);
        s.AddRuns(s.transparent, ScenePhase::Transparent);
        s.AddRuns(s.labels, ScenePhase::Labels);
        pass.runCount = static_cast<std::uint32_t>(f.runs.size()) - pass.firstRun;
        // Added even without runs, as its clear may still be needed.
        f.passes.push_back(pass);
    }
}

// Completes the record RenderScene began, so it must follow it in the same frame. It turns the UI
// commands into vertices and batches, decides whether to draw, and then trims caches, updates the
// report and writes any requested screenshot.
void GlRenderer::RenderCanvases(World&) {
    State& s = *state_;
    PaintCanvases();
    RecordedFrame& f = s.next;

    // Turns the vertices added since `firstVertex` into a batch, or lengthens the last batch when
    // nothing but the vertices differs. Only the last one is considered, because joining an
    // earlier batch would change what covers what.
    auto batch = [&](GLuint texture, std::int32_t clip, bool repeat, std::size_t firstVertex) {
        const auto count = static_cast<int>(f.uiVertices.size() - firstVertex);
        if (count == 0) return;
        gl::UiBatch b;
        b.texture = texture;
        b.clipped = clip >= 0;
        // The command is built just to carry the clip index to the lookup; a negative index means
        // no clipping and leaves the rectangle at its default.
        if (b.clipped) b.clip = canvasList_.clip({DrawList2D::Kind::Quad, 0, clip, -1});
        b.repeat = repeat;
        b.first = static_cast<int>(firstVertex);
        b.count = count;
        if (!f.uiBatches.empty()) {
            gl::UiBatch& last = f.uiBatches.back();
            // The ranges must also touch: six vertices from 0 and six from 6 become a single draw
            // of twelve.
            if (last.texture == b.texture && last.clipped == b.clipped && last.clip == b.clip && last.repeat == b.repeat &&
                last.first + last.count == b.first) {
                last.count += count;
                return;
            }
        }
        f.uiBatches.push_back(b);
    };
    // A fully see-through quad or text (a panel that only catches taps, a faded-out label)
    // would blend nothing into the picture, yet cost the rasteriser every pixel it covers.
    const auto invisible = [](std::span<const UiVertex> vertices) {
        // An empty span counts as invisible, so a command whose own vertices are an empty list is
        // skipped.
        return std::all_of(vertices.begin(), vertices.end(), [](const UiVertex& v) { return v.color.a <= 0; });
    };
    for (const DrawList2D::Command& command : canvasList_.commands()) {
        const std::size_t first = f.uiVertices.size();
        const std::span<const UiVertex> own = canvasList_.VerticesOf(command);
        const bool hasOwn = canvasList_.HasVertices(command);
        if (command.kind == DrawList2D::Kind::Quad) {
            const QuadCommand& q = canvasList_.quad(command);
            // A command with its own vertices is judged by their alpha, since they replace the
            // geometry that would be built from its colour.
            if (hasOwn ? invisible(own) : q.color.a <= 0) continue;
            if (hasOwn) f.uiVertices.insert(f.uiVertices.end(), own.begin(), own.end());
            else BuildQuadGeometry(q, f.uiVertices);
            // A scrolled texture wraps around, which a room in the atlas cannot.
            const bool repeat = q.uvOffset != Vector2{0, 0};
            const gl::AtlasPlace place = repeat ? gl::AtlasPlace{s.textures.Of(q.sprite)} : s.textures.UiSprite(q.sprite);
            // Sprites in the atlas have their 0..1 coordinates squeezed into their room: offset
            // 0.25 and scale 0.125 turn 1 into 0.375. A texture of its own needs no change.
            if (place.page >= 0)
                for (std::size_t i = first; i < f.uiVertices.size(); ++i)
                    f.uiVertices[i].uv = place.offset + f.uiVertices[i].uv * place.scale;
            batch(place.texture, command.clip, repeat, first);
            continue;
        }
        const TextCommand& t = canvasList_.text(command);
        // Zero stands for no wrapping, so a rectangle narrower than one pixel wraps at 1 instead.
        const int wrap = t.style.wrap ? std::max(static_cast<int>(t.rect.width), 1) : 0;
        // Outlined text carries its colours in the texture and only the alpha tints it, unless a
        // mesh effect coloured its vertices: then the glyphs are white for those colours to tint.
        const Color fill = hasOwn ? Color::White() : t.color;
        // An invisible text keeps its place in the cache, so that fading it in costs no upload.
        const gl::TextTexture& text = s.textures.Text(canvasList_.TextOf(t), t.style, wrap, s.frame, fill);
        if (!text.texture || (hasOwn ? invisible(own) : t.color.a <= 0)) continue;
        if (hasOwn) {
            f.uiVertices.insert(f.uiVertices.end(), own.begin(), own.end());
        } else {
            const Color tint = t.style.outlineWidth > 0 ? Color{1, 1, 1, t.color.a} : t.color;
            BuildTextGeometry(t, {static_cast<float>(text.width), static_cast<float>(text.height)}, tint, f.uiVertices);
        }
        if (text.place.page >= 0)
            for (std::size_t i = first; i < f.uiVertices.size(); ++i) {
                f.uiVertices[i].uv = text.place.offset + f.uiVertices[i].uv * text.place.scale;
                // Texts and pictures can share a page and a batch, so this mark travels with the
                // vertex instead of being a sampler choice as for scene labels.
                f.uiVertices[i].fullSize = 1;
            }
        batch(text.texture, command.clip, false, first);
    }

    // The same picture as the one on screen is not drawn again (a still menu costs the
    // rasteriser nothing), unless the window asked for it or a screenshot reads it.
    if (Input::touchCount() > 0) s.touchedUntil = s.frame + kTouchFrames;
    // CanWait is asked only when the frames differ, and holds small changes back for a few frames.
    // A screenshot forces a draw, so the file shows the current frame and not the older one on
    // screen.
    const bool unchanged = s.hasDrawn && !invalid_ && screenshotFile_.empty() && (f == s.drawn || CanWait());
    // Cleared first, so a skipped frame reports zero draws rather than those of the frame before.
    stats_ = {};
    stats_.cachedTexts = static_cast<int>(s.textures.textCount());
    stats_.unchanged = unchanged;
    frameChanged_ = !unchanged;
    if (!unchanged) {
        // Swapping hands the old frame's storage to the next recording without copying. From here
        // on `f` names the older frame, so the code below reads `s.drawn`.
        std::swap(s.next, s.drawn);
        s.hasDrawn = true;
        s.drawnFrame = s.frame;
        invalid_ = false;
        stats_.drawCalls = s.Execute(s.drawn, stats_.uiDrawCalls);
        for (const gl::SceneRun& run : s.drawn.runs) {
            stats_.instances += run.count;
            // A run of 36 indices and 10 instances counts as 36 / 3 × 10 = 120.
            stats_.triangles += run.indexCount / 3 * run.count;
        }
        stats_.uiVertices = static_cast<int>(s.drawn.uiVertices.size());
    }
    // Comes after drawing. Everything recorded this frame carries the current stamp, so no mesh
    // the kept frame uses is freed.
    s.TrimMeshes();
    s.textures.Trim(s.frame);
    AddToReport();

    if (!screenshotFile_.empty()) {
        // The picture is read from the back buffer, so this has to run before the frame is
        // presented. The request is dropped whether or not writing works: one request, one
        // attempt.
        if (WritePng(ReadFrame(), screenshotFile_)) Log::Info("Screenshot written to {}", screenshotFile_.string());
        screenshotFile_.clear();
    }
}

// Tells whether a frame that differs from the screen may stay undrawn for now. It may when the
// screen has not been touched lately, the last draw is recent enough, and the change is confined
// to a small part of the instances and UI vertices.
bool GlRenderer::CanWait() const {
    const State& s = *state_;
    // An interval of 1 or less turns waiting off. Frames soon after a touch are never held back.
    if (calmInterval_ <= 1 || s.frame <= s.touchedUntil) return false;
    // Nobody has touched the screen for a while: the idle animations slow down further, so a
    // game left on a menu stops keeping the processor busy.
    const bool idle = s.frame - s.touchedUntil > kIdleFrames;
    const auto interval = static_cast<std::uint64_t>(calmInterval_) * (idle ? kIdleSlowdown : 1);
    // With a calm interval of 2 and a draw at frame 100, frame 101 may wait and 102 is drawn. Once
    // idle, the interval is 8 and the wait can last until 108.
    if (s.frame - s.drawnFrame >= interval) return false;
    const RecordedFrame &f = s.next, &d = s.drawn;
    // Anything structural, such as a camera move, another text on a different page or a light
    // change, is shown at once. The equal sizes also let the loop below index both lists.
    if (!(f.drawableWidth == d.drawableWidth && f.drawableHeight == d.drawableHeight && f.picture == d.picture &&
          f.lighting == d.lighting && f.passes == d.passes && f.runs == d.runs && f.uiBatches == d.uiBatches &&
          f.instances.size() == d.instances.size() && f.uiVertices.size() == d.uiVertices.size()))
        return false;
    // A third of each, at most: the few parts an idle animation moves, not a fight or a spin.
    const auto changed = [](const auto& a, const auto& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
        return n;
    };
    // Of 30 instances, 10 changed ones may wait (30 <= 30) and 11 may not. Both lists have to
    // pass; an empty one always does.
    return changed(f.instances, d.instances) * 3 <= f.instances.size() && changed(f.uiVertices, d.uiVertices) * 3 <= f.uiVertices.size();
}

// Copies the back buffer into an image, which works only before the buffers are swapped.
Image GlRenderer::ReadFrame() const {
    // After a frame that was not drawn the back buffer holds nothing worth reading: the frame on
    // screen is drawn into it again.
    if (stats_.unchanged && state_->hasDrawn) {
        int uiDraws = 0;
        state_->Execute(state_->drawn, uiDraws);
    }
    Image image;
    // The whole drawable, bars included: what the window shows.
    image.width = Screen::drawableWidth();
    image.height = Screen::drawableHeight();
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    // The row arithmetic below expects rows that follow each other without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first; images keep the top row first.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 is already in place.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &image.rgba[static_cast<std::size_t>(image.height - 1 - y) * row];
        std::copy(a, a + row, swap.begin());
        std::copy(b, b + row, a);
        std::copy(swap.begin(), swap.end(), b);
    }
    // Alpha left over from blending has no meaning in the window, but a picture file would show it
    // as transparency.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// Taken at the end of the next RenderCanvases; a second request before then replaces the first.
void GlRenderer::RequestScreenshot(std::filesystem::path file) { screenshotFile_ = std::move(file); }

// Starts counting afresh; zero or a negative number turns the report off.
void GlRenderer::ReportStatsEvery(int frames) { report_ = {.every = std::max(frames, 0)}; }

// Called once per frame after the stats are filled in. Skipped frames count towards the interval
// but not towards the sums.
void GlRenderer::AddToReport() {
    Report& r = report_;
    if (r.every <= 0) return;
    ++r.frames;
    if (!stats_.unchanged) {
        ++r.drawn;
        r.drawCalls += stats_.drawCalls;
        r.uiDrawCalls += stats_.uiDrawCalls;
        r.instances += stats_.instances;
        r.triangles += stats_.triangles;
    }
    if (r.frames < r.every) return;
    // Averages are per drawn frame, not per frame: 300 draw calls in 15 drawn frames of 60 give
    // 20. The minimum of 1 covers an interval in which nothing was drawn.
    const double drawn = std::max(r.drawn, 1);
    Log::Info("Renderer: {:.1f} draw calls per drawn frame ({:.1f} of them for the UI), {:.0f} instances, {:.0f} scene triangles; "
              "{} of {} frames unchanged and not drawn",
              r.drawCalls / drawn, r.uiDrawCalls / drawn, r.instances / drawn, r.triangles / drawn, r.frames - r.drawn, r.frames);
    // Resets the sums and keeps the interval.
    r = {.every = r.every};
}

}  // namespace engine
