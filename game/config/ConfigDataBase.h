// Base of every record of a configuration table, and the tag that makes a record class a table.
#pragma once

#include <cstdint>
#include <string_view>

namespace Config {

/// Marks a record class as loaded from a table: a record class declares
/// `static constexpr ConfigDataAttribute ConfigData{"ShopData"};`, the name that completes the
/// table's resource path "Config/{0}".
struct ConfigDataAttribute {
    std::string_view name;
};

class ConfigDataBase {
public:
    virtual ~ConfigDataBase() = default;

    /// The key the record is stored under in its table; every record answers its `ID`.
    [[nodiscard]] virtual std::uint32_t Key() const { return 0; }
    /// A fix-up run on each record once its table has loaded.
    virtual void DeserializeMember() {}
};

}  // namespace Config
