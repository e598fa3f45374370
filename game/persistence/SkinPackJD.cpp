/*
 * Converts the ownership and equipment record to and from JSON text. Writing keeps a fixed member
 * order and gives equip maps their two forms; reading runs one helper per member over the object
 * from SavedRecord::ParseObject. The helpers share one error text and report failure by returning
 * false, which stops the remaining reads and discards the partly filled record.
 */
#include "game/persistence/SkinPackJD.h"

#include "engine/resources/JsonFile.h"
#include "game/persistence/SavedRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <limits>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The map iterates in ascending soldier number, so equal maps give equal text whatever order the
// items were equipped in. Slots holding 0 are written too.
ordered_json EquipJson(const std::map<int, std::uint32_t>& equip) {
    if (equip.empty()) return ordered_json::object();
    ordered_json pairs = ordered_json::array();
    for (const auto& [number, id] : equip) pairs.push_back(ordered_json{{"Key", number}, {"Value", id}});
    return pairs;
}

// The parser stores whole numbers without a minus sign as unsigned, so -1, 1.0 and "1" all fail.
// The comparison is made in 64 bits because narrowing first would turn 4294967297 into 1 and
// accept it.
bool IsItemId(const json& value) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
}

bool IsNumberKey(const json& value) {
    // Unsigned values need their own branch: one above the signed 64-bit range would turn negative
    // in the conversion below and could pass. Past this line only negative integers can succeed,
    // down to INT_MIN.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    return value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN;
}

bool ReadIds(const json& root, const char* name, std::vector<std::uint32_t>& out, std::string& error) {
    const auto list = root.find(name);
    if (list == root.end()) return true;
    if (!list->is_array()) {
        error = fmt::format("\"{}\" is not a list", name);
        return false;
    }
    for (const json& id : *list) {
        if (!IsItemId(id)) {
            error = fmt::format("\"{}\" holds {}, which is not an item id", name, engine::ShortDump(id));
            return false;
        }
        // Order and duplicates are kept as saved. Ids read before a bad one stay in the output, so
        // the caller must drop it on failure.
        out.push_back(id.get<std::uint32_t>());
    }
    return true;
}

bool ReadEquip(const json& root, const char* name, std::map<int, std::uint32_t>& out, std::string& error) {
    const auto map = root.find(name);
    // An object is accepted only when empty; {"1":101} falls through to the list check and is
    // refused.
    if (map == root.end() || (map->is_object() && map->empty())) return true;
    if (!map->is_array()) {
        error = fmt::format("\"{}\" is neither a list of Key/Value pairs nor an empty object", name);
        return false;
    }
    for (const json& pair : *map) {
        // The order of the tests matters: indexing a const JSON object with a missing key is
        // undefined, so both keys are confirmed before they are read.
        const bool ok = pair.is_object() && pair.contains("Key") && pair.contains("Value") &&
                        IsNumberKey(pair["Key"]) && IsItemId(pair["Value"]);
        if (!ok) {
            error = fmt::format("\"{}\" holds {}, which is not a Key/Value pair of soldier number and item id", name,
                                engine::ShortDump(pair));
            return false;
        }
        // When a soldier number occurs twice, the later pair wins.
        out[pair["Key"].get<int>()] = pair["Value"].get<std::uint32_t>();
    }
    return true;
}

}  // namespace

std::string SkinPackJDExtension::ToJson(const SkinPackJD& pack) {
    const ordered_json root{
        {"WeaponUnlcok", pack.WeaponUnlcok}, {"SkinUnlcok", pack.SkinUnlcok},
        {"SpecialUnlock", pack.SpecialUnlock}, {"WeaponEquip", EquipJson(pack.WeaponEquip)},
        {"SkinEquip", EquipJson(pack.SkinEquip)}, {"SpecialEquip", EquipJson(pack.SpecialEquip)},
    };
    return root.dump(4);
}

std::optional<SkinPackJD> SkinPackJDExtension::FromJson(std::string_view text, std::string& error) {
    const std::optional<json> root = SavedRecord::ParseObject(text, error);
    if (!root) return std::nullopt;
    SkinPackJD pack;
    // The chain stops at the first failure, so the error text describes the first bad member in
    // this order.
    const bool ok = ReadIds(*root, "WeaponUnlcok", pack.WeaponUnlcok, error) &&
                    ReadIds(*root, "SkinUnlcok", pack.SkinUnlcok, error) &&
                    ReadIds(*root, "SpecialUnlock", pack.SpecialUnlock, error) &&
                    ReadEquip(*root, "WeaponEquip", pack.WeaponEquip, error) &&
                    ReadEquip(*root, "SkinEquip", pack.SkinEquip, error) &&
                    ReadEquip(*root, "SpecialEquip", pack.SpecialEquip, error);
    if (!ok) return std::nullopt;
    return pack;
}
