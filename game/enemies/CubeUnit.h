// A loose block on the road: bullets push it and wear it down, and when its hit points run out
// it vanishes and pays the level's coins once. A soldier running into it dies.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>

class CubeUnit : public engine::Component {
public:
    [[nodiscard]] int Number() const { return _number; }
    void SetNumber(int number) { _number = number; }
    /// Wears the cube down by `damage`; at 0 or below it pays and deactivates.
    void Damage(int damage);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<CubeUnit>& type);

private:
    std::int32_t _number = 0;
};
