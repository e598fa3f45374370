// What a pool makes its instances from: a loaded prefab resource or a live scene object. Both
// kinds go through engine::Instantiate, so a pool never cares which one it was given.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Prefab.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

struct PoolTemplate {
    PoolTemplate() = default;
    PoolTemplate(std::shared_ptr<engine::Prefab> resource) : prefab(std::move(resource)) {}
    PoolTemplate(engine::GameObject* live) : object(live) {}

    std::shared_ptr<engine::Prefab> prefab;
    engine::Ref<engine::GameObject> object;

    /// False once a live template has been destroyed, or when none was given.
    [[nodiscard]] bool Exists() const { return prefab != nullptr || object.Get() != nullptr; }
    /// The name instances get, for log lines.
    [[nodiscard]] std::string Name() const;
    /// A new instance under `parent`, awake and active as the template is.
    [[nodiscard]] engine::GameObject* Instantiate(engine::Transform* parent) const;
    [[nodiscard]] engine::GameObject* Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                                  engine::Transform* parent) const;
    /// The objects one instance has, nested prefabs included: what making one costs, near enough.
    [[nodiscard]] int NodeCount() const;

    /// Identity of the template, so each one gets its own pool.
    struct Key {
        const void* resource = nullptr;
        std::uint32_t index = 0, generation = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    [[nodiscard]] Key Identity() const;
};
