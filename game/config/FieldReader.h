// Reads the fields of one JSON object of a configuration file into typed members, logging one
// error line per problem with the file, the object and the field named.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Config::Internal {

class FieldReader {
public:
    /// `file` is the resource path ("Config/ShopData"), `where` names the object inside it
    /// ("m_Datas[3] (ID 105)", "mLevelsInfo[2]"; empty for the file's root object).
    FieldReader(std::string_view file, std::string where, const nlohmann::json& node);

    /// Each Read sets `out` and answers true when the field exists with the right type;
    /// otherwise it logs the problem, leaves `out` alone and marks the object as broken.
    bool Read(std::string_view field, int& out);
    bool Read(std::string_view field, std::uint32_t& out);
    bool Read(std::string_view field, float& out);
    bool Read(std::string_view field, std::string& out);
    /// An int that must be `minimum` or more.
    bool ReadAtLeast(std::string_view field, int& out, int minimum);
    /// Two ints with `lowest` ≤ min ≤ max ≤ `highest`, as in MinLv / MaxLv or MinCount / MaxCount.
    bool ReadRange(std::string_view minField, int& min, std::string_view maxField, int& max,
                   int lowest = std::numeric_limits<int>::min(), int highest = std::numeric_limits<int>::max());
    /// An int list; elements of the wrong type are logged and left out.
    bool Read(std::string_view field, std::vector<int>& out);

    /// An enumeration stored as its integer value, which must lie in [0, count).
    template <typename E>
    bool ReadEnum(std::string_view field, E& out, int count, std::string_view enumName) {
        int value = 0;
        if (!ReadEnumValue(field, value, count, enumName)) return false;
        out = static_cast<E>(value);
        return true;
    }

    /// A list of objects; each element is read by T::ReadFields(FieldReader&). Broken elements
    /// are logged and left out, the others are kept in order.
    template <typename T>
    bool ReadList(std::string_view field, std::vector<T>& out) {
        return ForEachObject(field, [&out](FieldReader& reader) {
            T item;
            item.ReadFields(reader);
            if (reader.Ok()) out.push_back(std::move(item));
        });
    }

    /// Logs a problem of this object that is not about a single field's presence or type.
    void Fail(std::string_view problem);
    /// Logs a problem of the whole file (an empty list, a bad setting) without breaking the object.
    void Complain(std::string_view problem) const;

    [[nodiscard]] bool Ok() const { return ok_; }

private:
    const nlohmann::json* Field(std::string_view field);
    const nlohmann::json* Array(std::string_view field);
    /// Hands a reader of each object element of the list `field` to `read`; other elements
    /// are logged and left out.
    bool ForEachObject(std::string_view field, const std::function<void(FieldReader&)>& read);
    bool ReadEnumValue(std::string_view field, int& value, int count, std::string_view enumName);
    void WrongType(std::string_view field, std::string_view expected, const nlohmann::json& value);

    std::string file_;
    std::string where_;
    const nlohmann::json& node_;
    bool ok_ = true;
};

}  // namespace Config::Internal
