/*
 * Loads the game's configuration tables in a fixed order and stores each under its record type.
 * Calling LoadConfig again drops the old tables first, so pointers to their records must not be
 * kept across it.
 */
#include "game/config/ConfigManger.h"

#include "game/config/ConfigLoadTool.h"
#include "game/config/ConstStringData.h"
#include "game/config/DefaultModelData.h"
#include "game/config/ShopData.h"
#include "game/config/SkillData.h"
#include "game/config/StartRewardData.h"

namespace Config {

void ConfigManger::Initialize() { LoadConfig(); }

template <typename TTable>
void ConfigManger::Load() {
    std::unique_ptr<ConfigBase<>> table = Internal::ConfigLoadTool::LoadConfig<TTable>();
    // A table that fails to load is left out and the others still load.
    if (!table) return;
    // The raw pointer is taken before the move below empties `table`; the map owns the object.
    _loadOrder.push_back(table.get());
    _configMaps.emplace(std::type_index(typeid(typename TTable::Record)), std::move(table));
}

void ConfigManger::LoadConfig() {
    _configMaps0.clear();
    _loadOrder.clear();
    _configMaps.clear();
    Load<ShopDataConfig>();
    Load<SkillDataConfig>();
    Load<StartRewardDataConfig>();
    Load<DefaultModelDataConfig>();
    Load<ConstStringDataConfig>();
}

}  // namespace Config
