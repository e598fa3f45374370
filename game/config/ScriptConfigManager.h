// Holds the seven level-balance configurations, read once at start-up from "Config/<name>".
#pragma once

#include "game/config/BossGeneratorConfig.h"
#include "game/config/BossGeneratorRandomConfig.h"
#include "game/config/InitRoleNumberConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelDiffIDsConfig.h"
#include "game/config/TargetHPPreConfig.h"
#include "game/config/TargetRoleDataConfig.h"
#include "game/core/Singleton.h"

class ScriptConfigManager : public Singleton<ScriptConfigManager> {
public:
    /// Loads, in order, Config/LevelConfig, LevelDiffIDsConfig, BossGeneratorConfig,
    /// BossGeneratorRandomConfig, TargetRoleDataConfig, InitRoleNumberConfig and
    /// TargetHPPreConfig. Problems are logged; a configuration that cannot be read stays empty
    /// and its lookups answer their documented fallbacks.
    void Initialize() override;

    ::LevelConfig LevelConfig;
    ::LevelDiffIDsConfig LevelDiffIDsConfig;
    ::BossGeneratorConfig BossGeneratorConfig;
    ::BossGeneratorRandomConfig BossGeneratorRandomConfig;
    ::TargetRoleDataConfig TargetRoleDataConfig;
    ::InitRoleNumberConfig InitRoleNumberConfig;
    ::TargetHPPreConfig TargetHPPreConfig;
};
