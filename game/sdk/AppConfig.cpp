/*
 * Turns the JSON text of the configuration asset into an AppConfigAsset and keeps one loaded copy
 * for the accessors of AppConfig. LoadAppConfigAsset fetches the text, ParseAppConfigAsset lays
 * its fields over the struct's defaults, and the two credentials are then filled from the
 * environment. FieldReader writes to a field only when the value has the right type, so whatever
 * the struct held before is both the default and the text named in the log. Loading happens on the
 * first read and again on the first read after Reload.
 */
#include "game/sdk/AppConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace Kivo {

namespace {

using Json = nlohmann::json;
using engine::Log;

/// Fields that would hold a credential if someone wrote one into the asset.
constexpr std::array<std::pair<std::string_view, const char*>, 2> kCredentialFields{{
    {"BYTE_DANCE_GE_ACCESS_TOKEN", kGeAccessTokenVariable},
    {"BYTE_DANCE_GE_CLIENT_ID", kGeClientIdVariable},
}};

// Serves only to tell a stray key from a real one. A field that ParseAppConfigAsset reads must be
// listed here as well, or its value is applied while the log calls it unknown and ignored.
constexpr std::array<std::string_view, 10> kFields{
    "CHANNEL",
    "VERSION",
    "BUILD_TYPE",
    "BUILD_DATE_TIME",
    "BYTE_DANCE_VIDEO_AD_ID",
    "BYTE_DANCE_INTERS_AD_ID",
    "BYTE_DANCE_ANDROID_CHANNEL_ID",
    "DOUYIN_QUARN_CHANNEL_ID",
    "BYTE_DANCE_GE_IS_ON",
    "BYTE_DANCE_GE_VERSION",
};

/// Reads the fields of one asset, logging every problem with the file and the field.
class FieldReader {
public:
    FieldReader(const Json& root, std::string_view file) : root_(root), file_(file) {}

    void Text(std::string_view field, std::string& out) {
        // `out` still holds the default at this point, so its current text is what the log can
        // name as the value in use.
        const Json* value = Find(field, fmt::format("\"{}\"", out));
        if (!value) return;
        if (value->is_string())
            out = value->get<std::string>();
        else
            Bad(field, "a text", *value, fmt::format("\"{}\"", out));
    }

    void Int(std::string_view field, int& out) {
        const Json* value = Find(field, std::to_string(out));
        if (!value) return;
        if (std::optional<int> number = AsInt(*value))
            out = *number;
        else
            Bad(field, "a whole number", *value, std::to_string(out));
    }

    void Bool(std::string_view field, bool& out) {
        const Json* value = Find(field, out ? "true" : "false");
        if (!value) return;
        if (value->is_boolean())
            out = value->get<bool>();
        else
            Bad(field, "true or false", *value, out ? "true" : "false");
    }

    /// A channel by name ("Test") or by number; a number outside the table is kept, so that the
    /// facade's fallback for unbound channels applies to it.
    void Channel(std::string_view field, AppChannel& out) {
        const Json* value = Find(field, AppChannelName(out));
        if (!value) return;
        // A text that names no channel leaves this branch without returning and reaches Bad below,
        // so the default stays.
        if (value->is_string()) {
            if (std::optional<AppChannel> channel = AppChannelFromName(value->get<std::string>())) {
                out = *channel;
                return;
            }
        } else if (std::optional<int> number = AsInt(*value)) {
            out = static_cast<AppChannel>(*number);
            return;
        }
        Bad(field, "a channel name or number", *value, AppChannelName(out));
    }

    // Unlike a channel, a build number outside Base to Release is refused: it ends in Bad and the
    // default stays.
    void Build(std::string_view field, BuildType& out) {
        const std::string current(BuildTypeName(out));
        const Json* value = Find(field, current);
        if (!value) return;
        if (value->is_string()) {
            if (std::optional<BuildType> type = BuildTypeFromName(value->get<std::string>())) {
                out = *type;
                return;
            }
        } else if (std::optional<int> number = AsInt(*value); number && *number >= static_cast<int>(BuildType::Base) &&
                                                              *number <= static_cast<int>(BuildType::Release)) {
            out = static_cast<BuildType>(*number);
            return;
        }
        Bad(field, "one of Base, Alpha, Beta, RC, Release", *value, current);
    }

private:
    // The pointer leads into the parsed document and is good only as long as that lives. A field
    // written as JSON null counts as present, so it is reported by the caller's type check and not
    // as missing.
    const Json* Find(std::string_view field, const std::string& defaultText) {
        auto it = root_.find(field);
        if (it == root_.end()) {
            Log::Error("AppConfigAsset \"{}\": field \"{}\" is missing; using {}", file_, field, defaultText);
            return nullptr;
        }
        return &*it;
    }

    void Bad(std::string_view field, std::string_view expected, const Json& value, const std::string& defaultText) {
        Log::Error("AppConfigAsset \"{}\": field \"{}\" must be {}, not {}; using {}", file_, field, expected,
                   engine::ShortDump(value), defaultText);
    }

    static std::optional<int> AsInt(const Json& value) {
        if (value.is_number_integer()) {
            // Read at 64 bits so that 3000000000 is recognised as too large for an int and refused
            // instead of being cut down. A value written 2.0 does not get here, because the JSON
            // library stores it as a floating-point number.
            const auto n = value.get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return static_cast<int>(n);
        }
        return std::nullopt;
    }

    // A reference and a view, not copies: the document and the file name must outlive the reader.
    const Json& root_;
    std::string_view file_;
};

// Only logs, and changes neither the document nor the settings. A credential key gets an error and
// skips the unknown-field warning, so it is reported once.
void CheckForeignFields(const Json& root, std::string_view file) {
    for (const auto& [key, value] : root.items()) {
        bool credential = false;
        for (const auto& [field, variable] : kCredentialFields) {
            if (key != field) continue;
            credential = true;
            // The value is never echoed: it may be a real credential.
            Log::Error(
                "AppConfigAsset \"{}\": field \"{}\" would put a credential into the game's files; it is "
                "ignored. Set the environment variable {} instead",
                file, key, variable);
        }
        if (credential) continue;
        bool known = false;
        for (std::string_view field : kFields) known = known || key == field;
        if (!known) Log::Warning("AppConfigAsset \"{}\": unknown field \"{}\" is ignored", file, key);
    }
}

// getenv gives null for a variable that is not set, and that becomes a default-made SecretSetting.
SecretSetting FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? SecretSetting(value) : SecretSetting();
}

// An empty optional means "not loaded yet". Being local to the function, it is created on the
// first call and does not depend on the order in which other statics are set up.
std::optional<AppConfigAsset>& Loaded() {
    static std::optional<AppConfigAsset> asset;
    return asset;
}

}  // namespace

AppConfigAsset ParseAppConfigAsset(std::string_view json, std::string_view file) {
    AppConfigAsset asset;
    Json root;
    engine::JsonError error;
    if (!engine::ParseJsonText(json, root, error, false)) {
        Log::Error("AppConfigAsset \"{}\": not a JSON object ({}); every field keeps its default", file, error.Describe());
        return asset;
    }
    // Valid JSON can also be a list or a bare number, which has no named fields to look up.
    if (!root.is_object()) {
        Log::Error("AppConfigAsset \"{}\": not a JSON object; every field keeps its default", file);
        return asset;
    }
    CheckForeignFields(root, file);
    FieldReader read(root, file);
    read.Channel("CHANNEL", asset.CHANNEL);
    read.Text("VERSION", asset.VERSION);
    read.Build("BUILD_TYPE", asset.BUILD_TYPE);
    read.Text("BUILD_DATE_TIME", asset.BUILD_DATE_TIME);
    read.Text("BYTE_DANCE_VIDEO_AD_ID", asset.BYTE_DANCE_VIDEO_AD_ID);
    read.Text("BYTE_DANCE_INTERS_AD_ID", asset.BYTE_DANCE_INTERS_AD_ID);
    read.Int("BYTE_DANCE_ANDROID_CHANNEL_ID", asset.BYTE_DANCE_ANDROID_CHANNEL_ID);
    read.Int("DOUYIN_QUARN_CHANNEL_ID", asset.DOUYIN_QUARN_CHANNEL_ID);
    read.Bool("BYTE_DANCE_GE_IS_ON", asset.BYTE_DANCE_GE_IS_ON);
    read.Int("BYTE_DANCE_GE_VERSION", asset.BYTE_DANCE_GE_VERSION);
    return asset;
}

AppConfigAsset LoadAppConfigAsset() {
    AppConfigAsset asset;
    if (auto text = engine::Resources::LoadText(kAppConfigAssetPath)) {
        asset = ParseAppConfigAsset(text->text, kAppConfigAssetPath);
    } else {
        Log::Error("AppConfigAsset \"{}\" is missing; every field keeps its default", kAppConfigAssetPath);
    }
    // Filled in after the parse, because its result replaces the whole struct, and also when the
    // asset is missing, so the credentials do not depend on it.
    asset.BYTE_DANCE_GE_ACCESS_TOKEN = FromEnvironment(kGeAccessTokenVariable);
    asset.BYTE_DANCE_GE_CLIENT_ID = FromEnvironment(kGeClientIdVariable);
    return asset;
}

const AppConfigAsset& AppConfig::Asset() {
    auto& asset = Loaded();
    if (!asset) asset = LoadAppConfigAsset();
    return *asset;
}

// Destroys the stored settings. References obtained earlier from Asset(), VERSION() and the other
// accessors that return one must not be used after this.
void AppConfig::Reload() { Loaded().reset(); }

}  // namespace Kivo
