// Starts a spent level skill: its effect object is made from "Prefabs/Effect/{EffectName}" at
// the crowd and set going. Nothing starts once the level has a result, or with no level.
#pragma once

#include "engine/event/Event.h"
#include "game/core/Singleton.h"
#include "game/skills/SkillHost.h"

#include <cstdint>

class SkillManager : public Singleton<SkillManager> {
public:
    /// Raised after a skill's effect started, with the skill id.
    engine::Event<std::uint32_t> UseSkill;

    /// Makes and starts the effect of skill `ID` (see the folder's header).
    void Create(std::uint32_t ID);

    /// The level being played; the level controller hands itself over and takes itself back.
    void SetHost(SkillHost* host) { _host = host; }
    /// Takes `host` back if it is the one installed.
    void ClearHost(const SkillHost* host) {
        if (_host == host) _host = nullptr;
    }
    [[nodiscard]] SkillHost* Host() const { return _host; }

private:
    SkillHost* _host = nullptr;
};
