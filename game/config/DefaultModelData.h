// The default-model table: the soldier and gun models of each soldier grade (1, 2, 4 … 2048)
// used when the player has equipped nothing for that grade. A record's ID is its grade.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/config/FieldReader.h"

#include <cstdint>
#include <string>

namespace Config {

class DefaultModelData : public ConfigDataBase {
public:
    static constexpr ConfigDataAttribute ConfigData{"DefaultModelData"};

    std::uint32_t ID = 0;
    std::string Model_Gun;     // "Prefabs/Gun/{0}", "0" for none
    std::string Model_Player;  // "Prefabs/Role/{0}", "0" for none

    [[nodiscard]] std::uint32_t Key() const override { return ID; }
    void ReadFields(Internal::FieldReader& reader);
};

class DefaultModelDataConfig : public ConfigBase<DefaultModelData> {};

}  // namespace Config
