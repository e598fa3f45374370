/*
 * Fills a skill record from its table row by field name, and sizes a reusable record for copies of
 * other skills.
 */
#include "game/config/SkillData.h"

#include "game/config/ConfigManger.h"

namespace Config {

void SkillData::ReadFields(Internal::FieldReader& reader) {
    reader.Read("ID", ID);
    reader.Read("Name", Name);
    reader.Read("Icon", Icon);
    reader.Read("EffectName", EffectName);
    reader.Read("Des", Des);
}

void MakeRoomForEverySkill(SkillData& record) {
    const auto* table = ConfigManger::Instance().GetDataList<SkillData>();
    if (!table) return;
    // Reserving only ever raises capacity, so each text ends up with room for the longest entry of
    // its own column.
    for (const SkillData* skill : *table)
        for (auto [room, text] : {std::pair{&record.Name, &skill->Name}, std::pair{&record.Icon, &skill->Icon},
                                  std::pair{&record.EffectName, &skill->EffectName}, std::pair{&record.Des, &skill->Des}})
            room->reserve(text->size());
}

}  // namespace Config
