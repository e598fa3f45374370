// What prefabs may set on the render components, under the names content authors know: a camera's
// lens and clear colour, a light's colour, a mesh filter's primitive, a renderer's tint, a label's
// text and look, every setting of a particle effect.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TypeRegistry.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// A mesh filter's mesh is written as the name of a primitive ("Cube"), or null for none.
/// Meshes never change once made, so copies share them.
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> : detail::DefaultCopy<std::shared_ptr<const Mesh>> {
    // Fills the pointer from a primitive's name by turning the name into an enum value and asking
    // Mesh::Primitive for that mesh. A null clears it; a wrong type or unknown name fails before
    // `out` is touched, so the old mesh stays.
    static bool Read(const Json& j, std::shared_ptr<const Mesh>& out, FieldReader& r) {
        // The comma runs the reset first and then yields true, so null counts as a successful
        // read.
        if (j.is_null()) return out.reset(), true;
        if (!j.is_string()) return r.Fail("expected the name of a primitive mesh or null");
        const EnumTable& table = EnumTableOf<PrimitiveType>();
        std::int64_t value = 0;
        if (!table.ValueOf(j.get_ref<const std::string&>(), value))
            return r.Fail(fmt::format("unknown primitive mesh \"{}\" (one of {})", j.get_ref<const std::string&>(),
                                      table.NameList()));
        out = Mesh::Primitive(static_cast<PrimitiveType>(value));
        return true;
    }
};

/// A random range is a number (both ends), [min, max] or {"min": a, "max": b}.
template <>
struct FieldCodec<FloatRange> : detail::DefaultCopy<FloatRange> {
    static bool Read(const Json& j, FloatRange& out, FieldReader& r) {
        FloatRange range = out;
        if (j.is_number()) {
            if (!detail::FloatOf(j, range.min)) return r.Fail("the number is beyond the range of a float");
            range.max = range.min;
        } else if (j.is_array()) {
            std::array<float, 2> ends{};
            if (!detail::ReadFloats(j, ends.data(), 2, r)) return false;
            range = {ends[0], ends[1]};
        } else if (j.is_object()) {
            bool ok = true;
            for (const auto& [key, value] : j.items()) {
                FieldReader::Scope scope(r, key);
                float* end = key == "min" ? &range.min : key == "max" ? &range.max : nullptr;
                if (!end) ok = r.Fail("unknown field (a range has \"min\" and \"max\")");
                else ok = FieldCodec<float>::Read(value, *end, r) && ok;
            }
            if (!ok) return false;
        } else {
            return r.Fail("expected a number, [min, max] or {\"min\", \"max\"}");
        }
        if (range.min > range.max) return r.Fail(fmt::format("min {} is above max {}", range.min, range.max));
        out = range;
        return true;
    }
};

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) { type.Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .Property("unlit", &MeshRenderer::unlit, &MeshRenderer::SetUnlit);
}

namespace {

// Materials made for a colour and light response a prefab asked for, found by those values (a
// road of blocks asks once for every renderer it builds). The first looks made are kept for the
// whole run: every level builds its road again with the same few hundred colours, and making a
// look (its name formatted, the material allocated) was most of what reading a renderer's colour
// cost. Past that many the rest are held weakly: a look nobody draws any more is made again when
// next asked for, and the table forgets the dead ones as it grows.
struct LookKey {
    std::array<std::uint32_t, 4> color;  // the bits, with -0 read as 0 so that equal colours meet
    bool unlit;
    RenderMode mode;
    friend bool operator==(const LookKey&, const LookKey&) = default;
};

LookKey KeyOf(const Color& color, bool unlit, RenderMode mode) {
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value); };
    return {{bits(color.r), bits(color.g), bits(color.b), bits(color.a)}, unlit, mode};
}

struct LookKeyHash {
    std::size_t operator()(const LookKey& key) const {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const std::uint32_t part : key.color) hash = (hash ^ part) * 0x100000001b3ull;
        hash = (hash ^ static_cast<std::uint64_t>(key.unlit)) * 0x100000001b3ull;
        return static_cast<std::size_t>((hash ^ static_cast<std::uint64_t>(key.mode)) * 0x100000001b3ull);
    }
};

struct LookTable {
    static constexpr std::size_t kKept = 4096;  // a few hundred bytes each
    std::unordered_map<LookKey, std::weak_ptr<Material>, LookKeyHash> byValues;
    std::unordered_map<const Material*, std::weak_ptr<Material>> byAddress;
    std::vector<std::shared_ptr<Material>> kept;
    std::size_t prunedAt = 0;  // entries left after the last sweep of dead looks

    void ForgetDeadOnesWhenGrown() {
        if (byValues.size() < 2 * prunedAt + 64) return;
        std::erase_if(byValues, [](const auto& entry) { return entry.second.expired(); });
        std::erase_if(byAddress, [](const auto& entry) { return entry.second.expired(); });
        prunedAt = byValues.size();
    }
};

LookTable& Looks() {
    static LookTable looks;
    return looks;
}

bool IsLook(const Material* material) {
    if (material == Material::Default().get()) return true;
    const auto& byAddress = Looks().byAddress;
    const auto found = byAddress.find(material);
    // A dead look's address may have been reused by another material.
    return found != byAddress.end() && found->second.lock().get() == material;
}

std::shared_ptr<Material> LookFor(const Color& color, bool unlit, RenderMode mode) {
    LookTable& looks = Looks();
    const LookKey key = KeyOf(color, unlit, mode);
    std::weak_ptr<Material>& slot = looks.byValues[key];
    if (auto look = slot.lock(); look && look->color() == color && look->unlit == unlit && look->renderMode == mode)
        return look;
    auto look = std::make_shared<Material>(fmt::format("Look {:.3f} {:.3f} {:.3f} {:.3f}{}", color.r, color.g, color.b,
                                                       color.a, unlit ? " unlit" : ""),
                                           color);
    look->unlit = unlit;
    look->renderMode = mode;
    slot = look;
    looks.byAddress[look.get()] = look;
    if (looks.kept.size() < LookTable::kKept) looks.kept.push_back(look);
    looks.ForgetDeadOnesWhenGrown();
    return look;
}

}  // namespace

// Edits the material when it is the renderer's own or not a look; otherwise swaps to another look,
// keeping the light response and render mode. Two renderers on the default material that are both
// set to red end up sharing one red look. Needs a material to be set, as it is read at once.
void MeshRenderer::SetColor(const Color& value) {
    if (material_->color() == value) return;
    if (ownsMaterial_ || !IsLook(material_.get())) material()->SetColor(value);
    else material_ = LookFor(value, material_->unlit, material_->renderMode);
}

// Follows the same choice as SetColor, carrying the colour and render mode over to the new look.
void MeshRenderer::SetUnlit(bool value) {
    if (material_->unlit == value) return;
    if (ownsMaterial_ || !IsLook(material_.get())) material()->unlit = value;
    else material_ = LookFor(material_->color(), value, material_->renderMode);
}

void TextMesh::Reflect(TypeBuilder<TextMesh>& type) {
    type.Property("text", &TextMesh::text, &TextMesh::SetText)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("bold", &TextMesh::bold)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("faceCamera", &TextMesh::faceCamera)
        .Field("outlineWidth", &TextMesh::outlineWidth)
        .Field("outlineColor", &TextMesh::outlineColor);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("randomColors", &ParticleSystem::randomColors)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("renderMode", &ParticleSystem::renderMode)
        .Field("maxAngularSpeed", &ParticleSystem::maxAngularSpeed)
        .Field("seed", &ParticleSystem::seed);
}

}  // namespace engine
