/*
 * Checks how a channel turns into an implementation: the binding table supplies a class name,
 * CreateSdkForChannel creates the object, and a channel it cannot serve gets a DemoSdk and a
 * logged error instead of a null pointer. The plain tests call factory and table without an
 * application. The parameterised one starts the facade from a configuration asset, to show that
 * the game still runs on the fallback.
 */
#include "SdkFixture.h"

#include "engine/core/Log.h"
#include "game/sdk/DemoSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/sdk/KivoTestSdk.h"
#include "game/sdk/SdkChannelTable.h"
#include "game/sdk/SdkFactory.h"

#include <gtest/gtest.h>

using namespace Kivo;
using engine::LogCapture;
using engine::LogLevel;

namespace {

struct FallbackCase {
    const char* label;
    AppChannel channel;
    // Held by value, so a row can bring a table of its own instead of the shipped one.
    SdkBindingTable bindings;
    const char* error;
};

}  // namespace

TEST(SdkFactory, ChannelsWithoutAnImplementationInThisBuildFallBackToDemoSdk) {
    // Covers a channel with no entry, 99, and an entry whose class name cannot be resolved. The
    // message gives the channel's name where it has one and the bare number otherwise.
    const FallbackCase cases[] = {
        {"channel missing from the table", static_cast<AppChannel>(99), SdkBindings(),
         "未绑定SDK Class Channel:99 采用默认实现：DemoSdk"},
        {"class name unknown to this build",
         AppChannel::Test,
         {{AppChannel::Test, {"Kivo.NoSuchSdk", false, "t"}}},
         "未绑定SDK Class Channel:Test 采用默认实现：DemoSdk"},
        {"the publisher channel", AppChannel::Gosk, SdkBindings(),
         "未绑定SDK Class Channel:Gosk 采用默认实现：DemoSdk"},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        std::unique_ptr<BaseSdk> sdk = CreateSdkForChannel(c.channel, c.bindings);
        EXPECT_NE(dynamic_cast<DemoSdk*>(sdk.get()), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(SdkFactory, TheTestChannelGetsTheTestImplementationWithoutComplaint) {
    LogCapture log;
    std::unique_ptr<BaseSdk> sdk = CreateSdkForChannel(AppChannel::Test, SdkBindings());
    EXPECT_NE(dynamic_cast<KivoTestSdk*>(sdk.get()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SdkChannelTable, EveryChannelIsBoundAndChannelPairsShareTheirImplementation) {
    const SdkBindingTable& table = SdkBindings();
    // Walks the channels by number, so a channel numbered 22 would go unchecked until this bound
    // is raised.
    for (int value = 1; value <= 21; ++value)
        EXPECT_TRUE(table.contains(static_cast<AppChannel>(value))) << "channel " << value;
    const std::pair<AppChannel, AppChannel> shared[] = {
        {AppChannel::IOSInland, AppChannel::IOSOverseas},
        {AppChannel::ByteDanceMiniGame, AppChannel::ByteDanceMiniGameIOS},
        {AppChannel::Douyin_QUARN_Android, AppChannel::Douyin_QUARN_IOS},
        {AppChannel::IOS_WOBEL_China, AppChannel::IOS_WOBEL_Sea},
    };
    for (const auto& [a, b] : shared) EXPECT_EQ(table.at(a).ClassFullName, table.at(b).ClassFullName);
}

class SdkFacadeFallback : public sdktest::SdkFixture, public ::testing::WithParamInterface<const char*> {};

// The publisher channel by name and an unbound channel by number both start on the fallback:
// the game still starts and logs in, and no rewarded video is ever offered.
TEST_P(SdkFacadeFallback, StartsAndLogsInButOffersNoAdvertisements) {
    // Must come before the first Instance() call, because the facade picks its implementation when
    // it is created.
    UseChannel(GetParam());
    LogCapture log;
    KivoSdk& sdk = KivoSdk::Instance();
    EXPECT_NE(dynamic_cast<DemoSdk*>(sdk.Sdk()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "采用默认实现：DemoSdk"));

    int initialised = 0, loggedIn = 0, failed = 0;
    sdk.InitSdk([&] { ++initialised; }, [&](const std::string&) { ++failed; });
    sdk.Login([&] { ++loggedIn; }, [&](const std::string&) { ++failed; });
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(loggedIn, 1);

    EXPECT_FALSE(sdk.GetVideoFlag());
    EXPECT_FALSE(sdk.GetIntersFlag());
    int rewarded = 0;
    std::string reason;
    sdk.ShowVideo(
        "AD_GAMEOVER", [&] { ++rewarded; },
        [&](const std::string& why) {
            // Shares its counter with InitSdk and Login, so the final count of 1 also says that
            // neither of those failed.
            ++failed;
            reason = why;
        });
    app.Advance(3);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(reason, "no support");
}

// The values are JSON: the first is a string holding a channel name, the second a plain number.
INSTANTIATE_TEST_SUITE_P(Channels, SdkFacadeFallback, ::testing::Values("\"Gosk\"", "99"));
