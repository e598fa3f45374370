// The configuration tables: the input stands in for every table and asset configuration file
// in turn, read by the game's own loaders.
#include "FuzzSupport.h"

#include "game/config/ConfigManger.h"
#include "game/config/ScriptConfigManager.h"
#include "game/sdk/AppConfig.h"

#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 13> kTables = {
    "AppConfigAsset", "BossGeneratorConfig", "BossGeneratorRandomConfig", "ConstStringData", "DefaultModelData",
    "InitRoleNumberConfig", "LevelConfig", "LevelDiffIDsConfig", "ShopData", "SkillData", "StartRewardData",
    "TargetHPPreConfig", "TargetRoleDataConfig"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the file the rest is written to.
    if (size == 0) return 0;
    const std::string_view table = kTables[data[0] % kTables.size()];
    if (table == "AppConfigAsset") {
        (void)Kivo::ParseAppConfigAsset(fuzz::Text(data + 1, size - 1), "Config/AppConfigAsset.json");
        return 0;
    }
    fuzz::PutAsset(std::string("Config/") + std::string(table) + ".json", fuzz::Text(data + 1, size - 1));
    Config::ConfigManger tables;
    tables.Initialize();
    ScriptConfigManager configurations;
    configurations.Initialize();
    (void)configurations.LevelConfig.GetLevelLength(7);
    (void)configurations.BossGeneratorConfig.GetGeneratorInfo(7);
    return 0;
}
