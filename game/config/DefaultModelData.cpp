/*
 * Reads one record's three fields; a missing or mistyped one marks the reader as broken.
 */
#include "game/config/DefaultModelData.h"

namespace Config {

void DefaultModelData::ReadFields(Internal::FieldReader& reader) {
    reader.Read("ID", ID);
    reader.Read("Model_Gun", Model_Gun);
    reader.Read("Model_Player", Model_Player);
}

}  // namespace Config
