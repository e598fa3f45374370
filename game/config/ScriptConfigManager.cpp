/*
 * Fills the seven configuration members from their JSON files. Each passes through LoadAsset on
 * its own, so an unreadable file leaves its member at the defaults and loading goes on with the
 * next.
 */
#include "game/config/ScriptConfigManager.h"

#include "engine/core/Log.h"
#include "game/config/ConfigLoadTool.h"

#include <fmt/format.h>

namespace {
template <typename T>
void LoadAsset(std::string_view name, T& config) {
    // Resetting first stops a repeated load from appending to the old lists.
    config = T{};
    const std::string path = Config::Internal::ConfigLoadTool::TablePath(name);
    const std::string consequence = fmt::format("{} stays empty", name);
    const std::optional<nlohmann::json> root = Config::Internal::ConfigLoadTool::ReadJson(path, consequence);
    if (!root) return;
    if (!root->is_object()) {
        engine::Log::Error("{}: expected an object, found {}; {}", path, root->type_name(), consequence);
        return;
    }
    // The reader refers to `*root`, which lives until ReadFields is done.
    Config::Internal::FieldReader reader(path, "", *root);
    config.ReadFields(reader);
}
}  // namespace

void ScriptConfigManager::Initialize() {
    LoadAsset("LevelConfig", LevelConfig);
    LoadAsset("LevelDiffIDsConfig", LevelDiffIDsConfig);
    LoadAsset("BossGeneratorConfig", BossGeneratorConfig);
    LoadAsset("BossGeneratorRandomConfig", BossGeneratorRandomConfig);
    LoadAsset("TargetRoleDataConfig", TargetRoleDataConfig);
    LoadAsset("InitRoleNumberConfig", InitRoleNumberConfig);
    LoadAsset("TargetHPPreConfig", TargetHPPreConfig);
}
