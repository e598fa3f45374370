// The saved record of which shop items the player owns and which are equipped on each soldier
// number, kept as pretty-printed JSON text (four spaces per level) under "key_skin":
//
//   {
//       "WeaponUnlcok": [
//           101
//       ],
//       "SkinUnlcok": [],
//       "SpecialUnlock": [],
//       "WeaponEquip": [
//           {
//               "Key": 1,
//               "Value": 101
//           }
//       ],
//       "SkinEquip": {},
//       "SpecialEquip": {}
//   }
//
// An equip map with entries is a list of Key (soldier number) / Value (item id) pairs; an empty
// one is an empty object. The reader takes both forms.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkinPackJD {
    // Owned item ids of each shop tab, in the order obtained.
    std::vector<std::uint32_t> WeaponUnlcok;
    std::vector<std::uint32_t> SkinUnlcok;
    std::vector<std::uint32_t> SpecialUnlock;
    // Soldier number → equipped item id of each tab; 0 is an emptied slot.
    std::map<int, std::uint32_t> WeaponEquip;
    std::map<int, std::uint32_t> SkinEquip;
    std::map<int, std::uint32_t> SpecialEquip;
};

struct SkinPackJDExtension {
    /// The saved text of `pack`, in the form shown above.
    [[nodiscard]] static std::string ToJson(const SkinPackJD& pack);
    /// The record in `text`, or nullopt with `error` saying what is wrong. Missing members read
    /// as empty; a member of the wrong shape, or an id that is not an unsigned 32-bit number,
    /// makes the text unreadable.
    [[nodiscard]] static std::optional<SkinPackJD> FromJson(std::string_view text, std::string& error);
};
