// A skill pick-up on the road: when the crowd runs through it, it opens the skill choice once
// and disappears. Pick-ups show from the second level on; the first level is learnt without.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <string_view>
#include <vector>

class SkillTrigger : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SkillTrigger>& type);

    static constexpr std::string_view ChooseView = "SkillChooseUI";
    /// The first level whose road shows pick-ups.
    static constexpr int FirstLevel = 2;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    [[nodiscard]] bool Used() const { return _isTrigger; }

    /// Skills this pick-up was authored with; the choice draws from the whole table.
    std::vector<std::uint32_t> mSkiiID;

private:
    bool _isTrigger = false;
};
