/*
 * Copies one skill record's fields from the reader, matching them by name.
 */
#include "game/config/SkillData.h"

namespace Config {

void SkillData::ReadFields(Internal::FieldReader& reader) {
    reader.Read("ID", ID);
    reader.Read("Name", Name);
    reader.Read("Icon", Icon);
    reader.Read("EffectName", EffectName);
    reader.Read("Des", Des);
}

}  // namespace Config
