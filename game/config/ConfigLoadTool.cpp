/*
 * Turns a record class name into a parsed record array, in steps that the loader template in the
 * header strings together: build the path, read and parse the text, then check the table's shape.
 * A failed step logs the path with its consequence and yields nullopt, so callers add no message
 * of their own. The remaining helpers word the log entries for single records.
 */
#include "game/config/ConfigLoadTool.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

namespace Config::Internal {

std::string ConfigLoadTool::TablePath(std::string_view recordName) {
    return fmt::format(fmt::runtime(ConfigConst::ConfigLoadPath), recordName);
}

std::optional<nlohmann::json> ConfigLoadTool::ReadJson(const std::string& path, std::string_view consequence) {
    std::shared_ptr<engine::TextAsset> asset = engine::Resources::LoadText(path);
    if (!asset) {
        engine::Log::Error("{}: no such configuration file; {}", path, consequence);
        return std::nullopt;
    }
    nlohmann::json root;
    engine::JsonError error;
    if (engine::ParseJsonText(asset->text, root, error, false)) return root;
    engine::Log::Error("{}: not valid JSON ({}); {}", path, error.Describe(), consequence);
    return std::nullopt;
}

// The consequence text is built up front because both the reading step and the shape check below
// report it.
std::optional<nlohmann::json> ConfigLoadTool::ReadTableFile(const std::string& path, std::string_view recordName) {
    const std::string consequence = fmt::format("{} has no records", recordName);
    std::optional<nlohmann::json> root = ReadJson(path, consequence);
    if (!root) return std::nullopt;
    // A root that is no object gets the end iterator, and the next test checks is_object() first,
    // so datas is dereferenced only when it points at a real member.
    const auto datas = root->is_object() ? root->find("m_Datas") : root->end();
    if (!root->is_object() || datas == root->end() || !datas->is_array()) {
        engine::Log::Error("{}: not a table (expected an object with the list \"m_Datas\"); {}", path, consequence);
        return std::nullopt;
    }
    return std::move(*datas);
}

// Runs before the record's fields are read, so a missing or non-integer ID falls back to the index
// alone and is left for the field reader to report.
std::string ConfigLoadTool::RecordName(const nlohmann::json& node, std::size_t index) {
    if (node.is_object()) {
        const auto id = node.find("ID");
        if (id != node.end() && id->is_number_integer()) return fmt::format("m_Datas[{}] (ID {})", index, id->dump());
    }
    return fmt::format("m_Datas[{}]", index);
}

void ConfigLoadTool::ReportDuplicate(std::string_view path, std::size_t index, std::uint32_t key) {
    engine::Log::Error("{}, m_Datas[{}]: duplicate ID {}; the first record with this ID is kept", path, index, key);
}

}  // namespace Config::Internal
