/*
 * Loads assets from the fixtures folder and checks what the loader returns, what it logs and what
 * it keeps cached. The fixture sets the loader's root anew for every test. Failing loads return
 * null rather than throw, so a LogCapture created before the load collects the error to compare.
 * The caching test follows ownership instead: it drops shared pointers, calls UnloadUnusedAssets
 * and asks IsCached what is left.
 */
#include "TestAssetRoot.h"
#include "TestComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Instantiate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace engine;

namespace {

// Members are built in declaration order, so app exists before root's constructor reaches
// World::Current(), and root restores the previous folder before app is destroyed.
struct ResourcesTest : ::testing::Test {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};
};

}  // namespace

TEST_F(ResourcesTest, SpriteIsDecodedToRgbaRowsFromTheTop) {
    auto sprite = Resources::Load<Sprite>("Image/dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "dot");
    EXPECT_EQ(sprite->path, "Image/dot");
    ASSERT_EQ(sprite->width, 2);
    ASSERT_EQ(sprite->height, 2);
    const std::vector<std::uint8_t> expected{255, 0, 0, 255, 0, 255, 0, 255,     // red, green
                                             0, 0, 255, 255, 255, 255, 255, 128};  // blue, half-clear white
    EXPECT_EQ(sprite->pixels, expected);
}

TEST_F(ResourcesTest, SpriteSettingsBesideTheImageGiveItsSliceBorderAndPivot) {
    auto sliced = Resources::Load<Sprite>("Image/sliced");
    ASSERT_NE(sliced, nullptr);
    // The order is left, bottom, right, top: 1 at the left and right, nothing at the bottom and
    // top.
    EXPECT_EQ(sliced->border, (Vector4{1, 0, 1, 0}));
    EXPECT_EQ(sliced->pivot, (Vector2{0.5f, 0}));

    LogCapture log;
    auto bad = Resources::Load<Sprite>("Image/badborder");
    ASSERT_NE(bad, nullptr) << "a bad settings file keeps the image";
    EXPECT_EQ(bad->border, (Vector4{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image/badborder.sprite.json: border: expected [left, bottom, right, top]"));
}

TEST_F(ResourcesTest, SoundClipKeepsTheEncodedFile) {
    auto clip = Resources::Load<AudioClip>("Sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "beep");
    std::ifstream in(TEST_FIXTURES / "Sounds/beep.wav", std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(clip->bytes, file);
    EXPECT_EQ(clip->decoded, nullptr);
}

TEST_F(ResourcesTest, MissingOrUnreadableResourcesAreNullWithAnErrorNamingThePath) {
    struct Case {
        std::function<bool()> loadsNothing;
        // Part of the expected line: some texts break off inside an open parenthesis, so that no
        // machine's own folder is spelled out.
        std::string message;
    };
    const std::vector<Case> cases{
        {[] { return !Resources::Load<Sprite>("Image/none"); },
         "Resources: no sprite at \"Image/none\" (looked for Image/none.png, Image/none.jpg under "},
        {[] { return !Resources::Load<AudioClip>("Sounds/none"); },
         "Resources: no sound clip at \"Sounds/none\" (looked for Sounds/none.ogg, Sounds/none.wav, Sounds/none.mp3"},
        {[] { return !Resources::Load<Prefab>("Prefabs/Level/Easy99"); },
         "Resources: no prefab at \"Prefabs/Level/Easy99\" (looked for Prefabs/Level/Easy99.json"},
        {[] { return !Resources::LoadText("Config/None"); }, "Resources: no text asset at \"Config/None\""},
        {[] { return !Resources::Load<Sprite>("Image/broken"); }, "Resources: cannot decode the image \"Image/broken.png\""},
        // Refused from its header, before a decoder spends a minute and gigabytes on it.
        {[] { return !Resources::Load<Sprite>("Image/huge"); },
         "Resources: the image \"Image/huge.png\" is 20000x20000 pixels; sprites may be at most 8192 on a side"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_TRUE(c.loadsNothing()) << c.message;
        // Each case has its own capture, so this counts its errors alone; a load that logged twice
        // would fail here.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.Lines().empty() ? "no line" : log.Lines()[0].text);
    }
}

TEST_F(ResourcesTest, AFileThatFailedToLoadIsReportedOnceAndNotDecodedAgain) {
    LogCapture log;
    // The first of the five calls logs the error and the other four return null in silence. That
    // memory of the failure is no cache entry, as the IsCached check below shows.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Resources::Load<Sprite>("Image/broken"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(Resources::IsCached<Sprite>("Image/broken"));
    // A new asset folder may hold a good file under the same name: it is tried again.
    Resources::SetRoot(Resources::Root());
    // Setting the folder it already had is enough to forget the failure, so this load logs the
    // second error.
    EXPECT_FALSE(Resources::Load<Sprite>("Image/broken"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(ResourcesTest, SpriteSettingsWithANumberBeyondADoubleAreAnErrorAndTheSpriteLoads) {
    LogCapture log;
    const auto sprite = Resources::Load<Sprite>("Image/far");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image/far.sprite.json: not valid JSON: number overflow parsing '1e400'"))
        << (log.Lines().empty() ? "no line" : log.Lines()[0].text);
}

TEST_F(ResourcesTest, AssetsStayCachedWhileSomethingHoldsThem) {
    auto sprite = Resources::Load<Sprite>("Image/dot");
    EXPECT_EQ(Resources::Load<Sprite>("Image/dot"), sprite);
    {
        auto clip = Resources::Load<AudioClip>("Sounds/beep");
        // The same path as another type is another asset.
        EXPECT_NE(Resources::LoadText("Prefabs/Gun"), nullptr);
        EXPECT_NE(Resources::Load<Prefab>("Prefabs/Gun"), nullptr);
    }
    // The clip went out of scope with its block and both Gun results were temporaries, so of the
    // assets loaded so far only the sprite is still held.
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(Resources::IsCached<Sprite>("Image/dot"));
    EXPECT_FALSE(Resources::IsCached<AudioClip>("Sounds/beep"));
    EXPECT_FALSE(Resources::IsCached<TextAsset>("Prefabs/Gun"));

    // A nested prefab is held by the prefab around it, and goes with it.
    auto nested = Resources::Load<Prefab>("Prefabs/Nested");
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(Resources::IsCached<Prefab>("Prefabs/Gun"));
    nested.reset();
    // One call has to free both: Gun loses its last holder only when Nested goes, so a single pass
    // that met Gun first would leave it behind.
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached<Prefab>("Prefabs/Nested"));
    EXPECT_FALSE(Resources::IsCached<Prefab>("Prefabs/Gun"));

    // A live component's field holds what it refers to; the prefab it came from may go.
    GameObject* object = Instantiate(Resources::Load<Prefab>("Prefabs/AllFields"));
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached<Prefab>("Prefabs/AllFields"));
    EXPECT_TRUE(Resources::IsCached<AudioClip>("Sounds/beep"));
    EXPECT_TRUE(Resources::IsCached<Prefab>("Prefabs/Gun"));
    Destroy(object);
    // Destruction waits for the end of a frame; without this one the component would still hold
    // the clip during the unload.
    app.Advance(1);
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached<AudioClip>("Sounds/beep"));
}
