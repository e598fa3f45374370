/*
 * Reads enum names, floats, rotations and colours from JSON, reporting bad input through
 * FieldReader with a message that says what was expected. The rotation and colour readers fill a
 * temporary first, so a failed read leaves their target as it was. ReadFloats writes straight to
 * its output and may have stored the leading values before it fails.
 */
#include "engine/resources/FieldCodec.h"

#include "engine/resources/JsonFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// ---------------------------------------------------------------- enum tables

bool EnumTable::ValueOf(std::string_view name, std::int64_t& value) const {
    // Names match exactly, case included, and the first of two equal names wins; `value` is
    // untouched when none matches.
    for (const auto& [n, v] : entries)
        if (n == name) {
            value = v;
            return true;
        }
    return false;
}

// Pairs names with values by position: "Idle, Run" with {0, 4} gives Idle = 0 and Run = 4. The
// values set the count, so surplus names are dropped and missing ones become empty. Entries are
// appended to those already there.
void EnumTable::Fill(std::string_view enumName, std::string_view names, const std::vector<std::int64_t>& values) {
    typeName = std::string(enumName);
    for (std::int64_t value : values) {
        const auto comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        entries.emplace_back(std::string(name), value);
    }
}

std::string EnumTable::NameList() const {
    std::string list;
    for (const auto& entry : entries) {
        if (!list.empty()) list += ", ";
        list += entry.first;
    }
    return list;
}

// ---------------------------------------------------------------- vectors, rotations, colours

bool detail::FloatOf(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    // Written as a negated comparison so that NaN fails as well. The check precedes the cast
    // because converting a double beyond float's range is undefined.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(value);
    return true;
}

bool detail::ReadFloats(const Json& j, float* out, std::size_t count, FieldReader& r) {
    const bool shaped = j.is_array() && j.size() == count &&
                        std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
    if (!shaped) return r.Fail(fmt::format("expected a list of {} numbers", count));
    for (std::size_t i = 0; i < count; ++i)
        if (!FloatOf(j[i], out[i])) return r.Fail(fmt::format("{} is beyond the range of a float", ShortDump(j[i])));
    return true;
}

bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, FieldReader& r) {
    Vector3 degrees{};
    // Writes three floats from the address of x, which needs x, y and z to lie next to each other
    // in Vector3.
    if (!detail::ReadFloats(j, &degrees.x, 3, r)) return false;
    out = math::Euler(degrees);
    return true;
}

namespace {
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 1, 0.502, 0, 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + i * 2;
        const auto [end, ec] = std::from_chars(begin, begin + 2, value, 16);
        // from_chars stops at the first character that is not a hex digit and still reports
        // success, so "4G" is caught only by the end check.
        if (ec != std::errc{} || end != begin + 2) return false;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldReader& r) {
    if (j.is_string()) {
        if (ParseHexColor(j.get_ref<const std::string&>(), out)) return true;
        return r.Fail(fmt::format("\"{}\" is not a colour: expected \"#RRGGBB\" or \"#RRGGBBAA\"",
                                  j.get_ref<const std::string&>()));
    }
    const bool shaped = j.is_array() && (j.size() == 3 || j.size() == 4) &&
                        std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
    if (!shaped) return r.Fail("expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    // List channels are taken as they are, neither divided by 255 nor clamped, so 1.5 stays 1.5; a
    // list of three keeps alpha at 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!detail::FloatOf(j[i], channels[i])) return r.Fail(fmt::format("{} is beyond the range of a float", ShortDump(j[i])));
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
