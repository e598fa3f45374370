/*
 * Checks JSON values against the C++ type they are read into and gathers the outcome in one flag
 * per object. The typed reads go through a shared lookup, and a failure there or in the type check
 * ends in Fail, which clears the flag for good; Complain logs without touching it. A caller can
 * therefore read all fields in a row, get an error for each bad one, and ask Ok() once at the end.
 * List elements that are objects get readers of their own, so a broken element does not break its
 * parent.
 */
#include "game/config/FieldReader.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Config::Internal {

namespace {
std::string Describe(const nlohmann::json& value) {
    return std::string(value.type_name()) + " " + engine::ShortDump(value);
}

// Accepts only numbers stored as integers, so 3.0 is refused although its value is whole. On
// failure out is not written.
bool AsInt(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return false;
    // The unsigned case comes first because a value above the 64-bit signed range would turn
    // negative in the signed read and could slip past the limits. 2147483648, for instance, is
    // refused here.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else {
        const auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    }
    out = value.get<int>();
    return true;
}
}  // namespace

// node_ is a reference, so the JSON value must outlive the reader; the file and object names are
// copied.
FieldReader::FieldReader(std::string_view file, std::string where, const nlohmann::json& node)
    : file_(file), where_(std::move(where)), node_(node) {}

void FieldReader::Fail(std::string_view problem) {
    ok_ = false;
    Complain(problem);
}

void FieldReader::Complain(std::string_view problem) const {
    if (where_.empty()) engine::Log::Error("{}: {}", file_, problem);
    else engine::Log::Error("{}, {}: {}", file_, where_, problem);
}

// The pointer leads into the caller's JSON and is null after a failure that is already logged. A
// node that is no object logs this on each field read, not once.
const nlohmann::json* FieldReader::Field(std::string_view field) {
    if (!node_.is_object()) {
        Fail(fmt::format("expected an object, found {}", Describe(node_)));
        return nullptr;
    }
    const auto it = node_.find(field);
    if (it == node_.end()) {
        Fail(fmt::format("missing field \"{}\"", field));
        return nullptr;
    }
    return &*it;
}

void FieldReader::WrongType(std::string_view field, std::string_view expected, const nlohmann::json& value) {
    Fail(fmt::format("field \"{}\" must be {}, found {}", field, expected, Describe(value)));
}

bool FieldReader::Read(std::string_view field, int& out) {
    const nlohmann::json* value = Field(field);
    if (!value) return false;
    if (AsInt(*value, out)) return true;
    WrongType(field, "a 32-bit integer", *value);
    return false;
}

bool FieldReader::ReadAtLeast(std::string_view field, int& out, int minimum) {
    // Read into a local first, so a value below the minimum never reaches out.
    int value = 0;
    if (!Read(field, value)) return false;
    if (value < minimum) {
        Fail(fmt::format("field \"{}\" is {}, below {}", field, value, minimum));
        return false;
    }
    out = value;
    return true;
}

bool FieldReader::ReadRange(std::string_view minField, int& min, std::string_view maxField, int& max, int lowest,
                            int highest) {
    int low = 0;
    int high = 0;
    // Both fields are read before any return, so one pass reports problems in either. The lower
    // limit is tested on the minimum alone; low <= high then carries it over to the maximum, just
    // as the limit on high covers low.
    const bool lowRead = ReadAtLeast(minField, low, lowest);
    if (!Read(maxField, high) || !lowRead) return false;
    if (low > high) {
        Fail(fmt::format("{} {} is above {} {}", minField, low, maxField, high));
        return false;
    }
    if (high > highest) {
        Fail(fmt::format("field \"{}\" is {}, above the limit {}", maxField, high, highest));
        return false;
    }
    min = low;
    max = high;
    return true;
}

bool FieldReader::Read(std::string_view field, std::uint32_t& out) {
    const nlohmann::json* value = Field(field);
    if (!value) return false;
    // A negative number is stored as signed and fails the first test, so -1 cannot wrap round to
    // 4294967295.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
        out = value->get<std::uint32_t>();
        return true;
    }
    WrongType(field, "an unsigned 32-bit integer", *value);
    return false;
}

bool FieldReader::Read(std::string_view field, float& out) {
    const nlohmann::json* value = Field(field);
    if (!value) return false;
    // The size is compared as a double before narrowing, since converting a value beyond float
    // range is undefined. Integers pass too: 2 reads as 2.0.
    if (value->is_number() && std::abs(value->get<double>()) <= std::numeric_limits<float>::max()) {
        out = static_cast<float>(value->get<double>());
        return true;
    }
    WrongType(field, "a number of float range", *value);
    return false;
}

bool FieldReader::Read(std::string_view field, std::string& out) {
    const nlohmann::json* value = Field(field);
    if (!value) return false;
    if (value->is_string()) {
        out = value->get<std::string>();
        return true;
    }
    WrongType(field, "a text", *value);
    return false;
}

// Appends to out without clearing it. A wrong element is only complained about, so [1, "x", 3]
// adds 1 and 3, returns true and leaves the object intact.
bool FieldReader::Read(std::string_view field, std::vector<int>& out) {
    const nlohmann::json* list = Array(field);
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        if (int value = 0; AsInt(element, value)) {
            out.push_back(value);
            continue;
        }
        Complain(fmt::format("{}[{}] must be a 32-bit integer, found {}; left out", field, i, Describe(element)));
    }
    return true;
}

// Here value may already hold the rejected number when false is returned; ReadEnum passes a local,
// which keeps the caller's enum unchanged. A count of 3 admits 0 to 2.
bool FieldReader::ReadEnumValue(std::string_view field, int& value, int count, std::string_view enumName) {
    if (!Read(field, value)) return false;
    if (value < 0 || value >= count) {
        Fail(fmt::format("field \"{}\" is {}, which is no {} (0 to {})", field, value, enumName, count - 1));
        return false;
    }
    return true;
}

const nlohmann::json* FieldReader::Array(std::string_view field) {
    const nlohmann::json* value = Field(field);
    if (!value) return nullptr;
    if (!value->is_array()) {
        WrongType(field, "a list", *value);
        return nullptr;
    }
    return value;
}

// True means the field is a list, even an empty one or one whose elements were all left out, so
// callers that need entries must test for that themselves.
bool FieldReader::ForEachObject(std::string_view field, const std::function<void(FieldReader&)>& read) {
    const nlohmann::json* list = Array(field);
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        if (!element.is_object()) {
            Complain(fmt::format("{}[{}] must be an object, found {}; left out", field, i, Describe(element)));
            continue;
        }
        // Nested names grow along the path: element 2 of mLevelsInfo in the root object is
        // "mLevelsInfo[2]", while inside a named object that name and a dot come first.
        const std::string name = where_.empty() ? fmt::format("{}[{}]", field, i) : fmt::format("{}.{}[{}]", where_, field, i);
        FieldReader reader(file_, name, element);
        read(reader);
    }
    return true;
}

}  // namespace Config::Internal
