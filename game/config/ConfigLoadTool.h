// Loads one configuration table from its JSON file "Config/<record class>" into a table object.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/config/FieldReader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Config::Internal {

struct ConfigConst {
    /// Resource path of a table; {0} is the record class name.
    static constexpr std::string_view ConfigLoadPath = "Config/{0}";
};

/// A record class loadable as a table: tagged with ConfigData and readable from JSON.
template <typename T>
concept TableRecord = std::derived_from<T, ConfigDataBase> && requires(T record, FieldReader& reader) {
    { T::ConfigData.name } -> std::convertible_to<std::string_view>;
    record.ReadFields(reader);
};

class ConfigLoadTool {
public:
    /// The table of TTable's record class, read from its file: {"m_Datas": [record, ...]}.
    /// Null when the file is missing or is not a table. Broken records and repeated IDs are
    /// logged and left out; every readable record loads.
    template <typename TTable>
    [[nodiscard]] static std::unique_ptr<ConfigBase<>> LoadConfig() {
        using T = typename TTable::Record;
        static_assert(TableRecord<T>, "tables load records tagged with ConfigData that read their fields");
        const std::string path = TablePath(T::ConfigData.name);
        const std::optional<nlohmann::json> records = ReadTableFile(path, T::ConfigData.name);
        if (!records) return nullptr;
        auto table = std::make_unique<TTable>();
        for (std::size_t i = 0; i < records->size(); ++i) {
            const nlohmann::json& node = (*records)[i];
            FieldReader reader(path, RecordName(node, i), node);
            T record;
            record.ReadFields(reader);
            if (!reader.Ok()) continue;
            const std::uint32_t key = record.Key();
            if (!table->AddData(std::move(record))) ReportDuplicate(path, i, key);
        }
        table->DeserializeDataMember();
        return table;
    }

    [[nodiscard]] static std::string TablePath(std::string_view recordName);
    /// The parsed JSON file at `path`, or nullopt after logging why it cannot be read and
    /// `consequence` (what the game goes without).
    [[nodiscard]] static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string_view consequence);

private:
    /// The "m_Datas" array of the file at `path`, or nullopt after logging why there is none.
    static std::optional<nlohmann::json> ReadTableFile(const std::string& path, std::string_view recordName);
    [[nodiscard]] static std::string RecordName(const nlohmann::json& node, std::size_t index);
    static void ReportDuplicate(std::string_view path, std::size_t index, std::uint32_t key);
};

}  // namespace Config::Internal
