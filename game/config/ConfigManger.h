// Configuration: the game's balance and item data, loaded once at start-up from JSON files under
// assets/Config/ and read-only afterwards. Record tables ("Config/ShopData", …; one file per
// record class, records keyed by ID) are held by ConfigManger; the seven level-balance
// configurations ("Config/LevelConfig", …) by ScriptConfigManager. Const names the game's fixed
// numbers and texts. This folder reads files and answers lookups; it never writes saved data and
// knows nothing of scenes, views or the player's progress beyond what a caller passes in.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Config {

class ConfigManger : public Singleton<ConfigManger> {
public:
    /// Loads every table; calling it again reloads them.
    void Initialize() override;
    /// Loads the table of every record class (ShopData, SkillData, StartRewardData,
    /// DefaultModelData, ConstStringData). A table whose file is missing or unreadable is
    /// logged and left out; its lookups answer null.
    void LoadConfig();

    /// The record `id` of record class T, or null (no such record, or no table for T).
    template <typename T>
    [[nodiscard]] const T* GetData(std::uint32_t id) const {
        const ConfigBase<T>* table = TableOf<T>();
        return table ? table->GetData(id) : nullptr;
    }

    /// Every record of class T in table order (the table's one shared list), or null when T
    /// has no table.
    template <typename T>
    [[nodiscard]] const std::vector<const T*>* GetDataList() const {
        const ConfigBase<T>* table = TableOf<T>();
        return table ? &table->GetDataList() : nullptr;
    }

    /// The loaded table of table class T (ShopDataConfig, …), or null.
    template <typename T>
    [[nodiscard]] const T* GetConfig() const {
        const std::type_index type(typeid(T));
        if (const auto cached = _configMaps0.find(type); cached != _configMaps0.end())
            return static_cast<const T*>(cached->second);
        for (const ConfigBase<>* table : _loadOrder) {
            if (const T* match = dynamic_cast<const T*>(table)) {
                _configMaps0.emplace(type, match);
                return match;
            }
        }
        return nullptr;
    }

private:
    template <typename T>
    const ConfigBase<T>* TableOf() const {
        const auto it = _configMaps.find(std::type_index(typeid(T)));
        return it == _configMaps.end() ? nullptr : static_cast<const ConfigBase<T>*>(it->second.get());
    }

    template <typename TTable>
    void Load();

    std::map<std::type_index, std::unique_ptr<ConfigBase<>>> _configMaps;  // record class → table
    std::vector<const ConfigBase<>*> _loadOrder;                            // tables as registered
    mutable std::map<std::type_index, const ConfigBase<>*> _configMaps0;    // table class → table
};

}  // namespace Config
