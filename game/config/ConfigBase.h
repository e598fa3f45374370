// A loaded configuration table: the records of one record class keyed by their ID, kept in the
// order the table file lists them. `ConfigBase<>` is the untyped base every table shares.
#pragma once

#include "game/config/ConfigDataBase.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <vector>

namespace Config {

template <typename T = void>
class ConfigBase;

template <>
class ConfigBase<void> {
public:
    ConfigBase() = default;
    // A table's record list points into the table itself; tables live where they were loaded.
    ConfigBase(const ConfigBase&) = delete;
    ConfigBase& operator=(const ConfigBase&) = delete;
    virtual ~ConfigBase() = default;
    /// Runs DeserializeMember() on every record.
    virtual void DeserializeDataMember() = 0;
};

template <typename T>
class ConfigBase : public ConfigBase<void> {
    static_assert(std::derived_from<T, ConfigDataBase>, "a table holds records derived from ConfigDataBase");

public:
    using Record = T;

    /// Adds `data` under its Key() unless a record already holds that key (the first one wins).
    /// Answers whether it was added.
    bool AddData(T data) {
        const std::uint32_t key = data.Key();
        const auto [it, added] = m_Datas.try_emplace(key, std::move(data));
        if (added) {
            _order.push_back(key);
            _listBuilt = false;
        }
        return added;
    }

    /// The record under `key`, or null.
    [[nodiscard]] const T* GetData(std::uint32_t key) const {
        const auto it = m_Datas.find(key);
        return it == m_Datas.end() ? nullptr : &it->second;
    }

    /// Every record in table order. The same list object on every call: filter into new lists.
    [[nodiscard]] const std::vector<const T*>& GetDataList() const {
        if (!_listBuilt) {
            _list.clear();
            for (std::uint32_t key : _order) _list.push_back(&m_Datas.at(key));
            _listBuilt = true;
        }
        return _list;
    }

    void DeserializeDataMember() override {
        for (std::uint32_t key : _order) m_Datas.at(key).DeserializeMember();
    }

private:
    std::map<std::uint32_t, T> m_Datas;
    std::vector<std::uint32_t> _order;  // keys in the order the records were added
    mutable std::vector<const T*> _list;
    mutable bool _listBuilt = false;
};

}  // namespace Config
