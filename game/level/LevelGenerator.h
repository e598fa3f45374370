// Builds a level's road from its number: how many segments and from which difficulty, streamed
// in one after another 50 apart along the road, the finish area after the last, the soldier
// targets' hit points, then the finish zombies. Replaying the level generated last (a restart
// after a loss) always draws from the easy pool. Every road opens with a quiet segment; the
// first level's has a barrier in the middle lane, the one thing it asks of a new player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/routine/Routine.h"
#include "game/config/LevelConfig.h"
#include "game/persistence/PrefsInt.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoleTarget;

class LevelGenerator : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Distance between consecutive road segments along the road.
    static constexpr float SegmentLength = 50;

    /// The level scene's generator; null when no level scene is loaded.
    [[nodiscard]] static LevelGenerator* Instance() { return _instance.Get(); }

    engine::Ref<engine::Transform> mParentTran;
    engine::Ref<engine::Transform> FinishTarget;
    std::vector<engine::Ref<engine::Transform>> ZombieSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> OutPoints;
    engine::Ref<engine::Transform> IdleLookTarget;
    std::vector<engine::Ref<engine::Transform>> PlayerPoint;
    /// Half the soldiers standing on the soldier targets; feeds the finish zombies' hit points.
    int mColumnNumber = 0;
    std::vector<engine::Ref<engine::GameObject>> objs;

    static void Reflect(engine::TypeBuilder<LevelGenerator>& type);

    /// Builds level `id` over the following frames and then calls `callback`.
    void GeneratorScene(int id, Action callback);
    /// Sets the soldier targets' hit points and mColumnNumber, a few targets a frame (each makes
    /// its soldier with his model and gun).
    engine::Routine SetColumnHp(int id);
    static constexpr int kColumnsPerFrame = 4;
    void GeneratorZombie(int id);
    /// One exit point at random; null when there are none.
    [[nodiscard]] engine::Transform* GetOutPoints() const;
    void ClearLevel();

    /// The resource folder of a difficulty: "Easy", "Medium", "Hard".
    [[nodiscard]] static std::string_view FolderName(LevelDifficulty difficulty);
    /// The level generated last, saved across runs (−1 before the first).
    [[nodiscard]] int CurrentID() const { return currentID ? currentID->GetValue() : -1; }
    /// What the last GeneratorScene chose.
    [[nodiscard]] LevelDifficulty Difficulty() const { return _difficulty; }
    [[nodiscard]] int SegmentCount() const { return _count; }
    /// Whether the road is complete and the callback has run.
    [[nodiscard]] bool IsGenerated() const { return _generated; }
    /// What the road's building is doing this frame ("" when it is not building), for reports.
    [[nodiscard]] std::string_view BuildStep() const { return _buildStep; }

    void Awake() override;

private:
    engine::Routine Generate(int id, Action callback, int count, std::vector<int> ids, std::string folder);

    static inline engine::Ref<LevelGenerator> _instance;

    std::optional<Extend::PlayerPrefsValues::PrefsInt> currentID;
    LevelDifficulty _difficulty = LevelDifficulty::Normal;
    int _count = 0;
    bool _generated = false;
    std::string_view _buildStep;
};
