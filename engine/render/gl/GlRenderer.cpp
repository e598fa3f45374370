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
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTextures.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
};

struct DrawItem {
    const Mesh* mesh;
    GLuint texture;
    bool unlit;
    float distance;
    Instance instance;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastUsedFrame = 0;
};

constexpr std::uint64_t kMeshKeepFrames = 600;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

struct GlRenderer::State {
    gl::Program scene, canvas;
    gl::Textures textures;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    GLuint instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::size_t uiCapacity = 0;
    // Sprites clamp at their edges; a scrolled texture is sampled through this instead.
    GLuint repeatSampler = 0;
    std::uint64_t frame = 0;

    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, transparent, labels;
    std::vector<Instance> instances;
    std::vector<UiVertex> uiVertices;
    struct UiBatch {
        GLuint texture;
        std::int32_t clip;
        bool repeat;  // texture coordinates run past 0..1 (an offset texture) and wrap around
        GLint first;
        GLsizei count;
    };
    std::vector<UiBatch> uiBatches;

    struct SceneUniforms {
        int viewProjection, view, texture, unlit, toLight, lightColor, ambient, fogMode, fogColor, fogParams;
    } su{};
    int canvasProjection = -1, canvasTexture = -1;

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
    }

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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribDivisor(3 + i, 1);
        }
        glBindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(mesh.indices.size());
        m.lastUsedFrame = frame;
        return meshes.emplace(mesh.id(), m).first->second;
    }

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
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> CreateGlRenderer() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init()) return nullptr;
    return renderer;
}

bool GlRenderer::Init() {
    State& s = *state_;
    if (!s.scene.Build("scene", gl::kSceneVertexShader, gl::kSceneFragmentShader) ||
        !s.canvas.Build("canvas", gl::kCanvasVertexShader, gl::kCanvasFragmentShader))
        return false;
    s.su = {s.scene.Uniform("uViewProjection"), s.scene.Uniform("uView"),    s.scene.Uniform("uTexture"),
            s.scene.Uniform("uUnlit"),          s.scene.Uniform("uToLight"), s.scene.Uniform("uLightColor"),
            s.scene.Uniform("uAmbient"),        s.scene.Uniform("uFogMode"), s.scene.Uniform("uFogColor"),
            s.scene.Uniform("uFogParams")};
    s.canvasProjection = s.canvas.Uniform("uProjection");
    s.canvasTexture = s.canvas.Uniform("uTexture");
    glGenBuffers(1, &s.instanceVbo);

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, grey)));
    glBindVertexArray(0);
    glGenSamplers(1, &s.repeatSampler);
    // Plain linear filtering: the white texture of colour-only images has no mipmaps.
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Renderer: GL error 0x{:x} while setting up", error);
        return false;
    }
    return true;
}

void GlRenderer::RenderScene(World&) {
    State& s = *state_;
    ++s.frame;
    stats_ = {};
    const int width = std::max(Input::screenWidth, 1), height = std::max(Input::screenHeight, 1);
    const PixelRect& picture = Screen::picture();
    // The bars beside a picture of another shape than the window stay black.
    glViewport(0, 0, Screen::drawableWidth(), Screen::drawableHeight());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Clears ignore the viewport: the scissor keeps the cameras' clears on the picture.
    glViewport(picture.x, picture.y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(picture.x, picture.y, width, height);

    Camera::AllCameras(s.cameras);

    s.scene.Use();
    glUniform1i(s.su.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    const Light* light = Light::Main();
    const glm::vec3 toLight = light ? -light->direction() : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = light ? glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity : glm::vec3(0);
    glUniform3fv(s.su.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(s.su.lightColor, 1, glm::value_ptr(lightColor));
    const Color& ambient = RenderSettings::ambientLight;
    glUniform3f(s.su.ambient, ambient.r, ambient.g, ambient.b);
    glUniform1i(s.su.fogMode, RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) + 1 : 0);
    glUniform3f(s.su.fogColor, RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
    glUniform3f(s.su.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity);

    const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
    const Mesh& cube = *Mesh::Primitive(PrimitiveType::Cube);

    for (Camera* camera : s.cameras) {
        const RenderTexture* target = camera->targetTexture.get();
        const unsigned framebuffer = target ? s.textures.Target(*target->sprite()) : 0;
        if (target && !framebuffer) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, camera->pixelWidth(), camera->pixelHeight());
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            const Color& bg = camera->backgroundColor;
            // A texture keeps the background's transparency, so the UI under its image shows.
            glClearColor(bg.r, bg.g, bg.b, target ? bg.a : 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera->clearFlags == CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 view = camera->worldToCameraMatrix();
        // GL stores a framebuffer's bottom row first, sprites their top row: a texture is drawn
        // upside down so that it reads like every other sprite, which turns the triangles' winding.
        const glm::mat4 flip = target ? glm::scale(glm::mat4(1), {1, -1, 1}) : glm::mat4(1);
        const glm::mat4 viewProjection = flip * camera->projectionMatrix() * view;
        glUniformMatrix4fv(s.su.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(s.su.view, 1, GL_FALSE, glm::value_ptr(view));
        const Vector3 eye = camera->transform()->position();
        const glm::mat4 facing = glm::mat4_cast(camera->transform()->rotation());

        s.opaque.clear();
        s.transparent.clear();
        s.labels.clear();
        auto item = [&](const Mesh* mesh, GLuint texture, bool unlit, const glm::mat4& model, const Color& color) {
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
            if (!mesh || mesh->indices.empty()) continue;
            add(mesh, s.textures.Of(r->ResolvedTexture()), r->sharedMaterial()->unlit, r->IsTransparent(),
                r->transform()->localToWorldMatrix(), r->ResolvedColor());
        }

        const auto& systems = ParticleSystem::All();
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const ParticleSystem* ps = systems[i];
            if (!camera->DrawsLayer(ps->gameObject()->layer())) continue;
            const bool billboard = ps->renderMode == ParticleRenderMode::Billboard;
            for (const Particle& p : ps->particles()) {
                const float size = ps->SizeOf(p);
                const Color color = ps->ColorOf(p);
                glm::mat4 model = glm::translate(glm::mat4(1), ps->WorldPosition(p));
                model = billboard ? model * facing : model * glm::mat4_cast(math::Euler(p.rotation));
                model = glm::scale(model, {size, size, size});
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
            const gl::TextTexture& text =
                s.textures.Text(label->text(), style, 0, s.frame, outlined ? label->color : Color::White());
            if (!text.texture) continue;
            const float lineHeight = static_cast<float>(FontLibrary::Default().LineHeight(label->fontSize));
            const float unit = label->characterSize / std::max(lineHeight, 1.0f);
            const float w = static_cast<float>(text.width) * unit, h = static_cast<float>(text.height) * unit;
            const Vector2 offset{(0.5f - AnchorX(label->anchor)) * w, (0.5f - AnchorY(label->anchor)) * h};
            const Transform* t = label->transform();
            glm::mat4 model = label->faceCamera ? glm::translate(glm::mat4(1), t->position()) * facing * glm::scale(glm::mat4(1), t->lossyScale())
                                                : t->localToWorldMatrix();
            model = glm::scale(glm::translate(model, {offset, 0}), {w, h, 1});
            const Color tint = outlined ? Color{1, 1, 1, label->color.a} : label->color;
            s.labels.push_back(item(&quad, text.texture, true, model, tint));
        }

        // Opaque: grouped by what can share one instanced draw.
        std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
            if (a.texture != b.texture) return a.texture < b.texture;
            return a.unlit < b.unlit;
        });
        // See-through: far to near, so nearer surfaces blend over farther ones.
        const auto farFirst = [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; };
        std::sort(s.transparent.begin(), s.transparent.end(), farFirst);
        std::sort(s.labels.begin(), s.labels.end(), farFirst);

        s.instances.clear();
        for (const DrawItem& d : s.opaque) s.instances.push_back(d.instance);
        for (const DrawItem& d : s.transparent) s.instances.push_back(d.instance);
        for (const DrawItem& d : s.labels) s.instances.push_back(d.instance);
        if (s.instances.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
        if (s.instances.size() > s.instanceCapacity) s.instanceCapacity = std::max(s.instances.size(), s.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.instances.size() * sizeof(Instance)), s.instances.data());

        auto drawRuns = [&](const std::vector<DrawItem>& items, std::size_t base) {
            for (std::size_t first = 0; first < items.size();) {
                std::size_t last = first + 1;
                while (last < items.size() && items[last].mesh == items[first].mesh && items[last].texture == items[first].texture &&
                       items[last].unlit == items[first].unlit)
                    ++last;
                const GpuMesh& gpu = s.Upload(*items[first].mesh);
                glBindVertexArray(gpu.vao);
                glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
                const auto offset = (base + first) * sizeof(Instance);
                for (GLuint c = 0; c < 4; ++c)
                    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + c * sizeof(glm::vec4)));
                glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + offsetof(Instance, color)));
                glBindTexture(GL_TEXTURE_2D, items[first].texture);
                glUniform1i(s.su.unlit, items[first].unlit ? 1 : 0);
                glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
                ++stats_.drawCalls;
                stats_.instances += static_cast<int>(last - first);
                first = last;
            }
        };

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(target ? GL_CW : GL_CCW);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        drawRuns(s.opaque, 0);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRuns(s.transparent, s.opaque.size());
        // Numbers over everything, nearer ones over farther ones.
        glDisable(GL_DEPTH_TEST);
        drawRuns(s.labels, s.opaque.size() + s.transparent.size());
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    s.TrimMeshes();
    s.textures.Trim(s.frame);
}

void GlRenderer::RenderCanvases(World&) {
    State& s = *state_;
    PaintCanvases();
    const int width = std::max(Input::screenWidth, 1), height = std::max(Input::screenHeight, 1);
    const PixelRect& picture = Screen::picture();

    s.uiVertices.clear();
    s.uiBatches.clear();
    auto batch = [&](GLuint texture, std::int32_t clip, bool repeat, std::size_t firstVertex) {
        const auto count = static_cast<GLsizei>(s.uiVertices.size() - firstVertex);
        if (count == 0) return;
        if (!s.uiBatches.empty() && s.uiBatches.back().texture == texture && s.uiBatches.back().clip == clip &&
            s.uiBatches.back().repeat == repeat &&
            static_cast<std::size_t>(s.uiBatches.back().first + s.uiBatches.back().count) == firstVertex) {
            s.uiBatches.back().count += count;
            return;
        }
        s.uiBatches.push_back({texture, clip, repeat, static_cast<GLint>(firstVertex), count});
    };
    for (const DrawList2D::Command& command : canvasList_.commands()) {
        const std::size_t first = s.uiVertices.size();
        const std::span<const UiVertex> own = canvasList_.VerticesOf(command);
        const bool hasOwn = canvasList_.HasVertices(command);
        if (command.kind == DrawList2D::Kind::Quad) {
            const QuadCommand& q = canvasList_.quad(command);
            if (hasOwn) s.uiVertices.insert(s.uiVertices.end(), own.begin(), own.end());
            else BuildQuadGeometry(q, s.uiVertices);
            batch(s.textures.Of(q.sprite), command.clip, q.uvOffset != Vector2{0, 0}, first);
            continue;
        }
        const TextCommand& t = canvasList_.text(command);
        const int wrap = t.style.wrap ? std::max(static_cast<int>(t.rect.width), 1) : 0;
        // Outlined text carries its colours in the texture and only the alpha tints it, unless a
        // mesh effect coloured its vertices: then the glyphs are white for those colours to tint.
        const Color fill = hasOwn ? Color::White() : t.color;
        const gl::TextTexture& text = s.textures.Text(canvasList_.TextOf(t), t.style, wrap, s.frame, fill);
        if (!text.texture) continue;
        if (hasOwn) {
            s.uiVertices.insert(s.uiVertices.end(), own.begin(), own.end());
        } else {
            const Color tint = t.style.outlineWidth > 0 ? Color{1, 1, 1, t.color.a} : t.color;
            BuildTextGeometry(t, {static_cast<float>(text.width), static_cast<float>(text.height)}, tint, s.uiVertices);
        }
        batch(text.texture, command.clip, false, first);
    }
    stats_.uiVertices = static_cast<int>(s.uiVertices.size());
    stats_.cachedTexts = static_cast<int>(s.textures.textCount());

    if (!s.uiVertices.empty()) {
        glViewport(picture.x, picture.y, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        s.canvas.Use();
        const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
        glUniformMatrix4fv(s.canvasProjection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(s.canvasTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(s.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
        if (s.uiVertices.size() > s.uiCapacity) s.uiCapacity = std::max(s.uiVertices.size(), s.uiCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.uiCapacity * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.uiVertices.size() * sizeof(UiVertex)), s.uiVertices.data());
        for (const State::UiBatch& b : s.uiBatches) {
            if (b.clip >= 0) {
                const Rect& clip = canvasList_.clip({DrawList2D::Kind::Quad, 0, b.clip, -1});
                glEnable(GL_SCISSOR_TEST);
                glScissor(picture.x + static_cast<GLint>(std::floor(clip.x)), picture.y + static_cast<GLint>(std::floor(clip.y)),
                          static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glBindSampler(0, b.repeat ? s.repeatSampler : 0);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++stats_.drawCalls;
            ++stats_.uiDrawCalls;
        }
        glBindSampler(0, 0);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    if (!screenshotFile_.empty()) {
        if (WritePng(ReadFrame(), screenshotFile_)) Log::Info("Screenshot written to {}", screenshotFile_.string());
        screenshotFile_.clear();
    }
}

Image GlRenderer::ReadFrame() const {
    Image image;
    // The whole drawable, bars included: what the window shows.
    image.width = Screen::drawableWidth();
    image.height = Screen::drawableHeight();
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first; images keep the top row first.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &image.rgba[static_cast<std::size_t>(image.height - 1 - y) * row];
        std::copy(a, a + row, swap.begin());
        std::copy(b, b + row, a);
        std::copy(swap.begin(), swap.end(), b);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void GlRenderer::RequestScreenshot(std::filesystem::path file) { screenshotFile_ = std::move(file); }

}  // namespace engine
