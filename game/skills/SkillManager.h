// Starts a spent level skill: its effect object, made from "Prefabs/Effect/{EffectName}", is
// placed at the crowd and set going. Nothing starts once the level has a result, or with no
// level. The effects come from the gameplay pools: PrepareLevel loads every skill's effect and
// makes, before the level starts, as many of each as the level's pick-ups can hand out, so
// that spending a skill during play creates nothing; an effect clears itself away with Recycle.
#pragma once

#include "engine/event/Event.h"
#include "game/core/Singleton.h"
#include "game/skills/SkillHost.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class SkillManager : public Singleton<SkillManager> {
public:
    /// Raised after a skill's effect started, with the skill id.
    engine::Event<std::uint32_t> UseSkill;

    /// Makes and starts the effect of skill `ID` (see the folder's header).
    void Create(std::uint32_t ID);

    /// Loads every skill's effect and makes its pooled instances for a level with `pickups`
    /// skill pick-ups: a pick-up offers each skill at most once, so a level spends each one at
    /// most `pickups` times (and throws that many times a stink bomb's bombs).
    void PrepareLevel(int pickups);

    /// An inactive instance of `templete` from the gameplay pools under `parent`, standing at
    /// the template's own local pose there: the caller activates it.
    [[nodiscard]] static engine::GameObject* Spawn(const std::shared_ptr<engine::Prefab>& templete,
                                                   engine::Transform* parent);
    /// Clears an effect away: back to its pool, or destroyed when no pool made it.
    static void Recycle(engine::GameObject* effect);

    /// The level being played; the level controller hands itself over and takes itself back.
    void SetHost(SkillHost* host) { _host = host; }
    /// Takes `host` back if it is the one installed.
    void ClearHost(const SkillHost* host) {
        if (_host == host) _host = nullptr;
    }
    [[nodiscard]] SkillHost* Host() const { return _host; }

private:
    /// The effect of skill `ID`, loaded once; null (logged) when it has none.
    std::shared_ptr<engine::Prefab> Effect(std::uint32_t ID);

    struct LoadedEffect {
        std::uint32_t skill = 0;
        std::shared_ptr<engine::Prefab> prefab;
    };
    std::vector<LoadedEffect> _effects;
    SkillHost* _host = nullptr;
};
