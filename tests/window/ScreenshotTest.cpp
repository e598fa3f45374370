// The game drawn for real: a fresh install played offscreen through the GL renderer by the
// script screens.scenario, which photographs the menu, a level in play and the settlement.
// Each picture is judged by pixel statistics in the regions its content occupies on the
// 720 × 1280 portrait screen, so a blank frame, a missing label or a scene drawn without its
// colours fails while ordinary changes of art and layout do not.
#include "app/GameApp.h"
#include "window/PixelStats.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using windowtest::Region;

/// The script `name` beside this file with its output folder filled in.
std::string ScriptFor(const char* name, const std::filesystem::path& out) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / name);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (std::size_t at; (at = script.find("@OUT@")) != std::string::npos;) script.replace(at, 5, out.string());
    return script;
}

/// Under the test presets (CROWDRUNNER_REQUIRE_GL=1) a missing GL context is a failure; run
/// by hand elsewhere (a machine without Mesa's EGL) the pictures cannot be taken and the test says so.
bool GlRequired() { return std::getenv("CROWDRUNNER_REQUIRE_GL") != nullptr; }

void ExpectPicture(const engine::Image& image, const char* name) {
    ASSERT_EQ(image.width, 720) << name;
    ASSERT_EQ(image.height, 1280) << name;
    EXPECT_GT(windowtest::DistinctColours(image, windowtest::Whole(image)), 300) << name << " is nearly flat";
    EXPECT_GT(windowtest::LuminanceSpread(image, windowtest::Whole(image)), 12) << name << " has no contrast";
}

/// A label's strokes: many sharp light-dark steps inside the label's rectangle.
void ExpectText(const engine::Image& image, Region label, const char* what) {
    EXPECT_GT(windowtest::EdgeShare(image, label), 0.04) << what << ": no text-like detail";
}

// The road of the level scene, grey in the sky's fog, shows under the menu and the level.
constexpr windowtest::Rgb kRoad{126, 137, 151};

void CheckMenu(const engine::Image& image) {
    ExpectPicture(image, "menu");
    ExpectText(image, {250, 110, 220, 90}, "the level title");
    ExpectText(image, {230, 720, 260, 80}, "the start prompt");
    ExpectText(image, {40, 410, 100, 45}, "the left buttons' captions");
    EXPECT_GT(windowtest::ColourShare(image, {0, 600, 720, 680}, kRoad, 14), 0.4) << "the road is not behind the menu";
    // The coin bar's coin and the buttons are bright and saturated.
    EXPECT_GT(windowtest::HueShare(image, {440, 20, 120, 80}, 35, 60), 0.15) << "no gold coin on the coin bar";
}

void CheckLevel(const engine::Image& image) {
    ExpectPicture(image, "level");
    ExpectText(image, {250, 110, 220, 90}, "the HUD's level title");
    EXPECT_GT(windowtest::ColourShare(image, {0, 300, 720, 980}, kRoad, 14), 0.3) << "no road";
    // The crowd runs in the lower third: soldiers are saturated colours on the grey road.
    double crowd = 0;
    for (float hue = 0; hue < 360; hue += 60) crowd += windowtest::HueShare(image, {260, 840, 200, 180}, hue, hue + 60);
    EXPECT_GT(crowd, 0.03) << "no soldier in front of the camera";
    // Ahead: the sky's fog colour, roadside trees, gates and blocks.
    EXPECT_GT(windowtest::DistinctColours(image, {0, 0, 720, 640}), 150) << "the road ahead is empty";
}

void CheckSettlement(const engine::Image& image) {
    ExpectPicture(image, "settlement");
    ExpectText(image, {250, 110, 220, 90}, "the title ribbon");
    ExpectText(image, {200, 1050, 340, 70}, "the plain claim button");
    // The backdrop dims the scene: the road's grey is gone from the edges.
    EXPECT_LT(windowtest::ColourShare(image, {0, 1150, 720, 130}, kRoad, 14), 0.05) << "the scene is not dimmed";
    // The multiplier dial's coloured sectors.
    double dial = 0;
    for (float hue = 0; hue < 360; hue += 60) dial += windowtest::HueShare(image, {190, 540, 340, 140}, hue, hue + 60);
    EXPECT_GT(dial, 0.3) << "no multiplier dial";
}

void CheckShop(const engine::Image& image) {
    ExpectPicture(image, "shop");
    ExpectText(image, {290, 145, 140, 60}, "the title ribbon");
    // The preview's picture: a soldier, lit on one side and shaded on the other, standing dark
    // against the pale panel; an empty or flat picture is one pale colour there.
    const Region preview{230, 255, 260, 260};
    EXPECT_GT(windowtest::DistinctColours(image, preview), 40) << "the preview is flat";
    EXPECT_GT(windowtest::LuminanceSpread(image, preview), 25) << "the preview has no light and shade";
    EXPECT_GT(windowtest::DarkShare(image, preview, 110), 0.05) << "no model in the preview";
    // Beside the preview the panel is pale: the soldier is drawn only inside his picture.
    EXPECT_LT(windowtest::DarkShare(image, {90, 255, 120, 260}, 110), 0.01) << "something dark beside the preview";
}

/// Plays tests/window/`script` offscreen from a fresh install; the pictures it takes go to the
/// folder returned. Skips the test where no GL context can be had (unless GL is required).
class ScreenshotRun {
public:
    explicit ScreenshotRun(const char* script) {
        std::filesystem::create_directories(out());
        const auto file = temp_.path() / script;
        std::ofstream(file) << ScriptFor(script, out());
        app::Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = (temp_.path() / "save").string();
        options.scenario = file.string();
        engine::LogCapture log;
        exitCode = app::RunGame(options);
        for (const auto& line : log.Lines())
            if (line.level != engine::LogLevel::Info) messages += line.text + "\n";
        noGl = log.Contains(engine::LogLevel::Warning, "no offscreen OpenGL");
    }
    [[nodiscard]] std::filesystem::path out() const { return temp_.path() / "shots"; }
    [[nodiscard]] engine::Image Picture(const char* name) const {
        std::optional<engine::Image> image = windowtest::ReadPng(out() / name);
        EXPECT_TRUE(image) << name << " was not written";
        return image.value_or(engine::Image{});
    }

    int exitCode = 0;
    bool noGl = false;
    std::string messages;

private:
    testing_support::TempFolder temp_;
};

#define PLAY_OR_SKIP(run)                                                          \
    if ((run).noGl && !GlRequired()) GTEST_SKIP() << "no OpenGL 3.3 context offscreen (needs Mesa's EGL)"; \
    ASSERT_EQ((run).exitCode, 0) << (run).messages

// One play-through takes the three pictures: a test per picture would play it three times.
TEST(WindowScreenshots, TheMenuALevelInPlayAndTheSettlementComeOutWithTheirTextAndColours) {
    const ScreenshotRun run("screens.scenario");
    PLAY_OR_SKIP(run);
    const auto picture = [&](const char* name) { return run.Picture(name); };
    {
        SCOPED_TRACE("menu");
        CheckMenu(picture("menu.png"));
    }
    {
        SCOPED_TRACE("level");
        CheckLevel(picture("level.png"));
    }
    {
        SCOPED_TRACE("settlement");
        CheckSettlement(picture("settlement.png"));
    }
}

TEST(WindowScreenshots, TheShopShowsItsSelectedSoldierLitInThePreview) {
    const ScreenshotRun run("shop.scenario");
    PLAY_OR_SKIP(run);
    CheckShop(run.Picture("shop.png"));
}

}  // namespace
