/*
 * Checks how the application's configuration is read from a JSON asset and what is reported when
 * the asset is damaged. Some tests go through the AppConfig accessors, which load the asset on
 * demand, while others hand JSON text straight to ParseAppConfigAsset and so bypass resources.
 * Nearly all of them capture the log, because a bad field shows itself as a default value together
 * with a message. Credentials take a separate path, through environment variables.
 */
#include "SdkFixture.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/sdk/AppConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

using namespace Kivo;
using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::json;

namespace {

// The environment belongs to the whole process, so the variables are unset here too, even when a
// test ends early on a failed assertion.
class AppConfigAssetTest : public sdktest::SdkFixture {
protected:
    ~AppConfigAssetTest() override {
        ::unsetenv(kGeAccessTokenVariable);
        ::unsetenv(kGeClientIdVariable);
    }
};

// One way to damage a single field of an otherwise good asset.
struct BadField {
    const char* field;
    Json value;  // null: the field is removed
};

}  // namespace

// No replacement asset is installed first, so this reads the one that comes with the game.
TEST_F(AppConfigAssetTest, TheShippedAssetChoosesTheTestChannel) {
    LogCapture log;
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Test);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AppConfigAssetTest, EveryFieldIsRead) {
    // The argument is raw JSON text, hence the inner quotes: a string needs them, a number does
    // not.
    UseChannel("\"WeChat\"");
    LogCapture log;
    const AppConfigAsset& asset = AppConfig::Asset();
    EXPECT_EQ(asset.CHANNEL, AppChannel::WeChat);
    EXPECT_EQ(asset.VERSION, "2.3.4");
    EXPECT_EQ(asset.BUILD_TYPE, BuildType::Beta);
    EXPECT_EQ(asset.BUILD_DATE_TIME, "240101");
    EXPECT_EQ(asset.BYTE_DANCE_VIDEO_AD_ID, "video-id");
    EXPECT_EQ(asset.BYTE_DANCE_INTERS_AD_ID, "inters-id");
    EXPECT_EQ(asset.BYTE_DANCE_ANDROID_CHANNEL_ID, 7);
    EXPECT_EQ(asset.DOUYIN_QUARN_CHANNEL_ID, 8);
    EXPECT_FALSE(asset.BYTE_DANCE_GE_IS_ON);
    EXPECT_EQ(asset.BYTE_DANCE_GE_VERSION, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Enumerations may also be given as numbers: 7 selects WeChat and 3 selects RC, the same
    // values that their names would give.
    Json numbers = Json::parse(sdktest::AssetJson("7"));
    numbers["BUILD_TYPE"] = 3;
    const AppConfigAsset byNumber = ParseAppConfigAsset(numbers.dump(), "numbers");
    EXPECT_EQ(byNumber.CHANNEL, AppChannel::WeChat);
    EXPECT_EQ(byNumber.BUILD_TYPE, BuildType::RC);
}

TEST_F(AppConfigAssetTest, AMissingOrMalformedFieldIsNamedAndKeepsItsDefaultWhileTheRestIsRead) {
    const AppConfigAsset defaults;
    // The cases cover absent fields, wrong types, unknown names and values out of range. Channel
    // `true` must not pass as the number 1, 1.5 is no integer, and 5000000000 exceeds the 32-bit
    // maximum of 2147483647.
    const BadField cases[] = {
        {"CHANNEL", nullptr},
        {"CHANNEL", "Nowhere"},
        {"CHANNEL", true},
        {"VERSION", 3},
        {"BUILD_TYPE", "Gold"},
        {"BUILD_TYPE", 9},
        {"BUILD_DATE_TIME", nullptr},
        {"BYTE_DANCE_ANDROID_CHANNEL_ID", "seven"},
        {"DOUYIN_QUARN_CHANNEL_ID", 1.5},
        {"BYTE_DANCE_GE_IS_ON", "yes"},
        {"BYTE_DANCE_GE_VERSION", 5000000000LL},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // A new document for each case, so that damage never adds up. Its values differ from the
        // defaults, for instance WeChat against Gosk, so a field that was skipped can't look as if
        // it had been read.
        Json json = Json::parse(sdktest::AssetJson("\"WeChat\""));
        if (c.value.is_null())
            json.erase(c.field);
        else
            json[c.field] = c.value;
        LogCapture log;
        const AppConfigAsset asset = ParseAppConfigAsset(json.dump(), "Config/AppConfigAsset");
        // Exactly one error is allowed: the damaged field must not cause complaints about its
        // neighbours. Being fatal, the check also protects front() below from an empty log.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines().front().text;
        EXPECT_NE(line.find("\"Config/AppConfigAsset\""), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("field \"") + c.field + "\""), std::string::npos) << line;

        const std::string field = c.field;
        // In each comparison only the damaged field may hold its default. With VERSION set to 3,
        // for example, VERSION falls back while CHANNEL is still WeChat.
        EXPECT_EQ(asset.CHANNEL, field == "CHANNEL" ? defaults.CHANNEL : AppChannel::WeChat);
        EXPECT_EQ(asset.VERSION, field == "VERSION" ? defaults.VERSION : "2.3.4");
        EXPECT_EQ(asset.BUILD_TYPE, field == "BUILD_TYPE" ? defaults.BUILD_TYPE : BuildType::Beta);
        EXPECT_EQ(asset.BUILD_DATE_TIME, field == "BUILD_DATE_TIME" ? defaults.BUILD_DATE_TIME : "240101");
        EXPECT_EQ(asset.BYTE_DANCE_ANDROID_CHANNEL_ID,
                  field == "BYTE_DANCE_ANDROID_CHANNEL_ID" ? defaults.BYTE_DANCE_ANDROID_CHANNEL_ID : 7);
        EXPECT_EQ(asset.DOUYIN_QUARN_CHANNEL_ID,
                  field == "DOUYIN_QUARN_CHANNEL_ID" ? defaults.DOUYIN_QUARN_CHANNEL_ID : 8);
        EXPECT_EQ(asset.BYTE_DANCE_GE_IS_ON, field == "BYTE_DANCE_GE_IS_ON" ? defaults.BYTE_DANCE_GE_IS_ON : false);
        EXPECT_EQ(asset.BYTE_DANCE_GE_VERSION, field == "BYTE_DANCE_GE_VERSION" ? defaults.BYTE_DANCE_GE_VERSION : 3);
    }
}

TEST_F(AppConfigAssetTest, AnAssetThatIsNotAJsonObjectGivesTheDefaultsWithAnError) {
    // Truncated text, valid JSON of the wrong kind and empty input all have to end in the same
    // error and the same defaults.
    for (const char* text : {"{ \"CHANNEL\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        LogCapture log;
        const AppConfigAsset asset = ParseAppConfigAsset(text, "Config/AppConfigAsset");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AppConfigAsset \"Config/AppConfigAsset\": not a JSON object"));
        EXPECT_EQ(asset.CHANNEL, AppChannel::Gosk);
        EXPECT_EQ(asset.BUILD_TYPE, BuildType::Release);
    }
}

TEST_F(AppConfigAssetTest, AMissingAssetIsNamedAndGivesTheDefaults) {
    engine::Resources::SetRoot(root / "no-assets");
    // Makes the next access load again from the new root. The load happens at that access and not
    // here, which is why the log capture can start afterwards and still see the error.
    AppConfig::Reload();
    LogCapture log;
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Gosk);
    EXPECT_EQ(AppConfig::VERSION(), "1.0.0");
    EXPECT_EQ(AppConfig::BUILD_DATE_TIME(), "230830");
    EXPECT_EQ(AppConfig::BYTE_DANCE_ANDROID_CHANNEL_ID(), -1);
    EXPECT_TRUE(AppConfig::BYTE_DANCE_GE_IS_ON());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AppConfigAsset \"Config/AppConfigAsset\" is missing"));
}

TEST_F(AppConfigAssetTest, AnUnknownFieldIsReportedAsAWarning) {
    Json json = Json::parse(sdktest::AssetJson("\"Test\""));
    // A misspelt key is only a warning, and its value goes nowhere: CHANNEL keeps the Test given
    // under the correct name.
    json["CHANEL"] = "Google";
    LogCapture log;
    const AppConfigAsset asset = ParseAppConfigAsset(json.dump(), "Config/AppConfigAsset");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field \"CHANEL\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(asset.CHANNEL, AppChannel::Test);
}

TEST_F(AppConfigAssetTest, CredentialsComeFromTheEnvironmentAndNeverFromTheAsset) {
    ::setenv(kGeAccessTokenVariable, "env-token-1", 1);
    ::setenv(kGeClientIdVariable, "env-client-2", 1);
    Json json = Json::parse(sdktest::AssetJson("\"Test\""));
    // A token placed in the asset must be refused even though the environment supplies one too.
    json["BYTE_DANCE_GE_ACCESS_TOKEN"] = "asset-token-3";
    UseAsset(json.dump());

    // Capturing starts before the first access, so the messages from loading the asset are
    // included.
    LogCapture log;
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN().Reveal(), "env-token-1");
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_CLIENT_ID().Reveal(), "env-client-2");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field \"BYTE_DANCE_GE_ACCESS_TOKEN\""));
    // The error names the variable to use instead, so whoever reads the log learns where the token
    // belongs.
    EXPECT_TRUE(log.Contains(LogLevel::Error, kGeAccessTokenVariable));
    // Searches the captured log for each value, since neither an accepted nor a refused credential
    // may be printed.
    for (const char* secret : {"env-token-1", "env-client-2", "asset-token-3"})
        EXPECT_FALSE(log.Contains(secret)) << secret;

    ::unsetenv(kGeAccessTokenVariable);
    ::unsetenv(kGeClientIdVariable);
    // Installs an asset without a token after the variables are gone. Both credentials must now be
    // empty, so no earlier value lingers.
    UseChannel("\"Test\"");
    EXPECT_TRUE(AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN().empty());
    EXPECT_TRUE(AppConfig::BYTE_DANCE_GE_CLIENT_ID().empty());
}
