/*
 * Turns a level number into a road built over many frames. GeneratorScene settles difficulty,
 * length and segment ids at once, then starts Generate, which places the segments, moves the
 * finish, applies the scenery and waits for SetColumnHp before calling back. The callback
 * LevelManager passes through LoadLevelScene leads to GeneratorZombie, which reads the
 * mColumnNumber summed by SetColumnHp, so that order must hold. Meanwhile _generated and
 * _buildStep let the loading code follow progress.
 */
#include "game/level/LevelGenerator.h"
#include "game/level/LevelScenery.h"
#include "game/level/LoadLevelScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/CommonFunction.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/RoleTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

void LevelGenerator::Reflect(engine::TypeBuilder<LevelGenerator>& type) {
    type.Field("mParentTran", &LevelGenerator::mParentTran)
        .Field("FinishTarget", &LevelGenerator::FinishTarget)
        .Field("ZombieSpawnPoints", &LevelGenerator::ZombieSpawnPoints)
        .Field("OutPoints", &LevelGenerator::OutPoints)
        .Field("IdleLookTarget", &LevelGenerator::IdleLookTarget)
        .Field("PlayerPoint", &LevelGenerator::PlayerPoint)
        .Field("mColumnNumber", &LevelGenerator::mColumnNumber);
}

void LevelGenerator::Awake() {
    _instance = this;
    // GeneratorScene dereferences currentID, so Awake must have run before it; CurrentID copes
    // without and answers -1.
    currentID.emplace("currentLevelID", -1);
}

std::string_view LevelGenerator::FolderName(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Normal: return "Easy";
        case LevelDifficulty::Medium: return "Medium";
        case LevelDifficulty::Higher: return "Hard";
    }
    return "";
}

void LevelGenerator::GeneratorScene(int id, Action callback) {
    ClearLevel();
    _generated = false;
    const ScriptConfigManager& configs = ScriptConfigManager::Instance();
    // Compared before the id is stored below; stored first, every level would look like a replay
    // and draw from the easy folder.
    _difficulty = id == CurrentID() ? LevelDifficulty::Normal : configs.LevelConfig.GetDifficultType(id);
    currentID->SetValue(id);
    _count = configs.LevelConfig.GetLevelLength(id);
    if (_count < 1) {
        engine::Log::Warning("LevelGenerator: level {} has {} road segments in Config/LevelConfig; building the empty one only",
                             id, _count);
        _count = 1;
    }
    std::vector<int> ids = configs.LevelDiffIDsConfig.GetDIffIDs(_difficulty, _count);
    // The routine runs on after this call returns, so it takes the callback, the ids and the
    // folder name as its own values.
    StartRoutine(Generate(id, std::move(callback), _count, std::move(ids), std::string(FolderName(_difficulty))));
}

engine::Routine LevelGenerator::Generate(int id, Action callback, int count, std::vector<int> ids, std::string folder) {
    _buildStep = "road segments";
    for (int i = 0; i < count; ++i) {
        // The first level opens with a barrier to steer round, so that it teaches steering.
        std::string path = id == 1 ? "Prefabs/Level/First" : "Prefabs/Level/Empty";
        if (i > 0) {
            // ids[0] goes unread because segment 0 has a fixed prefab. When the list is short, say
            // 3 ids for 5 segments, segments 3 and 4 keep the opening prefab chosen above and the
            // road keeps its length.
            if (static_cast<size_t>(i) < ids.size()) {
                path = fmt::format("Prefabs/Level/{}{}", folder, ids[static_cast<size_t>(i)]);
            } else {
                engine::Log::Error("LevelGenerator: Config/LevelDiffIDsConfig gave {} segment ids for {} segments of level {}",
                                   ids.size(), count, id);
            }
        }
        // The waits here and after the load spread the work, so that a whole road is not loaded
        // and instantiated in one frame.
        co_await engine::NextFrame{};
        const std::shared_ptr<engine::Prefab> segment = engine::Resources::Load<engine::Prefab>(path);
        // Parsed once: the next level that uses this segment does not read it again.
        if (segment) LoadLevelScene::Instance().Keep(segment);
        co_await engine::WaitForSeconds{0.01};
        if (!segment) {
            engine::Log::Error("LevelGenerator: no road segment at \"{}\" (level {}, segment {})", path, id, i);
            continue;
        }
        // Placed by index, so a segment that failed to load leaves a gap and later ones keep their
        // places. With count 4 the pieces stand at z = 0, 50, 100 and 150, and the finish at 200.
        if (engine::GameObject* piece = engine::Instantiate(segment, mParentTran.Get()))
            piece->transform()->SetLocalPosition({0, 0, SegmentLength * static_cast<float>(i)});
    }
    if (engine::Transform* finish = FinishTarget.Get())
        finish->SetLocalPosition({0, 0, SegmentLength * static_cast<float>(count)});
    // The band's look over the freshly built road.
    if (LevelScenery* scenery = GetComponent<LevelScenery>()) scenery->Apply(id, mParentTran.Get());
    _buildStep = "scenery";
    co_await engine::WaitForSeconds{0.1};
    _buildStep = "soldier targets";
    // Awaited to its end because the callback spawns the finish zombies from mColumnNumber.
    co_await SetColumnHp(id);
    _buildStep = "finish zombies and the crowd";
    _generated = true;
    if (callback) callback();
    // Once this is empty, LoadLevelScene::Step moves on to the controller's preparation step.
    _buildStep = {};
}

engine::Transform* LevelGenerator::GetOutPoints() const {
    if (OutPoints.empty()) return nullptr;
    return OutPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(OutPoints.size())))].Get();
}

void LevelGenerator::ClearLevel() {
    for (const engine::Ref<engine::GameObject>& object : objs)
        if (engine::GameObject* live = object.Get()) engine::Destroy(live);
    objs.clear();
}

// Adds to mColumnNumber in place, so the field must be 0 on entry; without a road it stays as it
// was. The value is final only when the routine ends, since the halving comes last.
engine::Routine LevelGenerator::SetColumnHp(int id) {
    engine::Transform* parent = mParentTran.Get();
    if (!parent) co_return;
    std::vector<RoleTarget*> sorted = parent->gameObject()->GetComponentsInChildren<RoleTarget>(false);
    // GetColumnHp takes a target's place along the road, so the targets are ordered by world z,
    // lowest first.
    std::sort(sorted.begin(), sorted.end(), [](const RoleTarget* a, const RoleTarget* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    // Held by reference: a target destroyed while this waits is passed over.
    const std::vector<engine::Ref<RoleTarget>> columns(sorted.begin(), sorted.end());
    const int multiplier = ScriptConfigManager::Instance().TargetHPPreConfig.GetDataByLevelID(id);
    int order = 0;
    for (const engine::Ref<RoleTarget>& column : columns) {
        // Counted before the check for a destroyed target, so the others keep their places: with
        // the second gone, the third is still order 3.
        ++order;
        RoleTarget* live = column.Get();
        if (!live) continue;
        live->SetNumber(id, CommonFunction::GetColumnHp(id, order) * multiplier);
        mColumnNumber += live->RoleNumber;
        if (order % kColumnsPerFrame == 0) co_await engine::NextFrame{};
    }
    // Integer division drops the remainder: a sum of 25 becomes 12.
    mColumnNumber /= 2;
}

void LevelGenerator::GeneratorZombie(int id) {
    EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    if (!zombies) {
        engine::Log::Error("LevelGenerator: the level scene has no EnemyRoleManager; level {} gets no finish zombies", id);
        return;
    }
    std::vector<engine::Transform*> points;
    points.reserve(ZombieSpawnPoints.size());
    // Points that no longer exist are left out, so CreateEnemy gets no null entries, though the
    // list may be empty.
    for (const engine::Ref<engine::Transform>& point : ZombieSpawnPoints)
        if (engine::Transform* live = point.Get()) points.push_back(live);
    const int count = ScriptConfigManager::Instance().BossGeneratorConfig.GetGeneratorInfo(id);
    zombies->CreateEnemy(points, count, mColumnNumber, id);
}
