/*
 * Turns a rejected field value into a log line naming its file, node and field, and tracks the
 * path of the field being read as scopes open and close.
 */
#include "engine/resources/FieldReader.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

bool FieldReader::Fail(std::string_view message) {
    if (!quiet_) Log::Error("{}.{}: {}", Where(), fieldPath_, message);
    return false;
}

bool FieldReader::FindNode(std::string_view path, GameObject*& out) {
    out = nullptr;
    if (LocateNode(path, out)) return true;
    return Fail(fmt::format("no node at \"{}\"", path));
}

FieldReader::Scope::Scope(FieldReader& reader, std::string_view field) : reader_(reader), length_(reader.fieldPath_.size()) {
    if (!reader.fieldPath_.empty()) reader.fieldPath_ += '.';
    reader.fieldPath_ += field;
}

FieldReader::Scope::Scope(FieldReader& reader, std::size_t index) : reader_(reader), length_(reader.fieldPath_.size()) {
    reader.fieldPath_ += fmt::format("[{}]", index);
}

// Cuts back to the length saved on entry, so scopes must close innermost first: "items[2]" becomes
// "items" again.
FieldReader::Scope::~Scope() { reader_.fieldPath_.resize(length_); }

}  // namespace engine
