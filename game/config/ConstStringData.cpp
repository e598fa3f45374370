/*
 * Reads a text record; DeserializeMember rewrites Content in place, so it has to run after
 * ReadFields has filled it.
 */
#include "game/config/ConstStringData.h"

#include "game/config/ConfigParse.h"

namespace Config {

void ConstStringData::DeserializeMember() { Content = ConfigParse::ReplaceNewLineSymbol(Content); }

void ConstStringData::ReadFields(Internal::FieldReader& reader) {
    reader.Read("ID", ID);
    reader.Read("Content", Content);
}

}  // namespace Config
