// The skill table: the skills a pick-up on the road offers during a level.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/config/FieldReader.h"

#include <cstdint>
#include <string>

namespace Config {

class SkillData : public ConfigDataBase {
public:
    static constexpr ConfigDataAttribute ConfigData{"SkillData"};

    std::uint32_t ID = 0;
    std::string Name;
    std::string Icon;        // sprite "Image/{0}"
    std::string EffectName;  // effect object "Prefabs/Effect/{0}"
    std::string Des;

    [[nodiscard]] std::uint32_t Key() const override { return ID; }
    void ReadFields(Internal::FieldReader& reader);
};

/// Gives `record`'s texts room for the longest texts of the skill table, so that copying any
/// skill into it during play allocates nothing (std::string keeps its room when assigned to).
void MakeRoomForEverySkill(SkillData& record);

class SkillDataConfig : public ConfigBase<SkillData> {
public:
    [[nodiscard]] const SkillData* GetSkillDataByID(std::uint32_t id) const { return GetData(id); }
};

}  // namespace Config
