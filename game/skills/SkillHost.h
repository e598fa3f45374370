// The level skills: the pick-ups on the road, the skill manager that starts a spent skill, and
// the effect objects the skills show. A skill is a show piece: it moves and lasts, it harms
// nothing. This folder reaches the level only through SkillHost, which the level controller
// implements and hands over while its scene lives; it shows the choice view by name.
//
// SkillHost is what the skills need of the level being played.
#pragma once

namespace engine {
class Transform;
}

class SkillHost {
public:
    virtual ~SkillHost() = default;

    /// The level has a result already; a skill spent then starts nothing.
    [[nodiscard]] virtual bool SkillLevelHasResult() const = 0;
    /// Where a new effect is placed: the crowd manager's own transform once the road is behind
    /// the crowd, the running crowd anchor before.
    [[nodiscard]] virtual engine::Transform* SkillParent() const = 0;
    /// The number of the level being played (the crowd asks the same of its host).
    [[nodiscard]] virtual int LevelID() const = 0;
};
