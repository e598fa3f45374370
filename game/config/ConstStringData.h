// The constant-text table: texts shown to the player, by id. Cells write line breaks as
// backslash-n or "/n"; they are real line breaks once the table has loaded.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/config/FieldReader.h"

#include <cstdint>
#include <string>

namespace Config {

class ConstStringData : public ConfigDataBase {
public:
    static constexpr ConfigDataAttribute ConfigData{"ConstStringData"};

    std::uint32_t ID = 0;
    std::string Content;

    [[nodiscard]] std::uint32_t Key() const override { return ID; }
    void DeserializeMember() override;
    void ReadFields(Internal::FieldReader& reader);
};

class ConstStringDataConfig : public ConfigBase<ConstStringData> {};

}  // namespace Config
