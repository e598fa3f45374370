// The game drawn for real: a fresh install played offscreen through the GL renderer by the
// script screens.scenario, which photographs the menu, a level in play and the settlement.
// Each picture is judged by pixel statistics in the regions its content occupies on the
// 720 × 1280 portrait screen, so a blank frame, a missing label or a scene drawn without its
// colours fails while ordinary changes of art and layout do not.
#include "app/GameApp.h"
#include "window/PixelStats.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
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

/// The script with its output folder filled in.
std::string ScriptFor(const std::filesystem::path& file, const std::filesystem::path& out) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (std::size_t at; (at = script.find("@OUT@")) != std::string::npos;) script.replace(at, 5, out.string());
    return script;
}

/// Under scripts/test a missing GL context is a failure; elsewhere (a machine without Mesa's
/// EGL) the pictures cannot be taken and the test says so.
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

// Where the sign-in's title ribbon and its plain claim button lie on the portrait picture.
constexpr Region kSignInTitle{250, 130, 230, 60};
constexpr Region kSignInClaim{440, 1045, 180, 60};

/// The sign-in pop-up inside `picture` (the portrait picture's place in the frame): its title
/// ribbon and the claim button carry text. Regions are given on the 720 × 1280 picture.
void CheckSignIn(const engine::Image& image, Region picture) {
    const float k = static_cast<float>(picture.height) / 1280.0f;
    const auto at = [&](Region r) {
        return Region{picture.x + static_cast<int>(static_cast<float>(r.x) * k), picture.y + static_cast<int>(static_cast<float>(r.y) * k),
                      static_cast<int>(static_cast<float>(r.width) * k), static_cast<int>(static_cast<float>(r.height) * k)};
    };
    ExpectText(image, at(kSignInTitle), "the sign-in's title");
    ExpectText(image, at(kSignInClaim), "the sign-in's claim button");
}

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

// The fight at the finish: the crowd in the lower half of the frame and the zombies walking at
// it up the field, well below the top edge and the coin bar. The field between the road's lines
// is the finish floor's one colour wherever nothing stands on it.
void CheckFinish(const engine::Image& image) {
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    const std::uint8_t* floor = image.Pixel(360, 1000);
    const windowtest::Rgb floorColour{floor[0], floor[1], floor[2]};
    EXPECT_GT(1 - windowtest::ColourShare(image, {250, 200, 220, 300}, floorColour, 14), 0.01)
        << "no zombie up the field";
    double crowd = 0;
    for (float hue = 0; hue < 360; hue += 60) crowd += windowtest::HueShare(image, {80, 700, 560, 300}, hue, hue + 60);
    EXPECT_GT(crowd, 0.005) << "no soldier in the lower half";
}

/// The run of a script: its pictures' folder, or a skip or failure already reported.
struct ScriptRun {
    std::filesystem::path out;
    bool ran = false;
};

/// Plays `script` (a file beside this one, its @OUT@ filled in) from a fresh install in an
/// offscreen window of `width` × `height` points.
void PlayScript(const testing_support::TempFolder& temp, const char* script, int width, int height, ScriptRun& run) {
    run.out = temp.path() / "shots";
    std::filesystem::create_directories(run.out);
    const auto file = temp.path() / script;
    std::ofstream(file) << ScriptFor(std::filesystem::path(__FILE__).parent_path() / script, run.out);

    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.windowWidth = width;
    options.windowHeight = height;
    options.dataDir = (temp.path() / "save").string();
    options.scenario = file.string();
    engine::LogCapture log;
    const int exitCode = app::RunGame(options);
    std::string messages;
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info) messages += line.text + "\n";
    if (log.Contains(engine::LogLevel::Warning, "no offscreen OpenGL") && !GlRequired())
        GTEST_SKIP() << "no OpenGL 3.3 context offscreen (needs Mesa's EGL)";
    ASSERT_EQ(exitCode, 0) << messages;
    run.ran = true;
}

engine::Image Picture(const ScriptRun& run, const char* name) {
    std::optional<engine::Image> image = windowtest::ReadPng(run.out / name);
    EXPECT_TRUE(image) << name << " was not written";
    return image.value_or(engine::Image{});
}

// One play-through takes the pictures: a test per picture would play it once for each.
TEST(WindowScreenshots, TheMenuALevelInPlayTheFinishFightAndTheSettlementComeOutWithTheirTextAndColours) {
    testing_support::TempFolder temp;
    ScriptRun run;
    PlayScript(temp, "screens.scenario", 720, 1280, run);
    if (!run.ran) return;
    {
        SCOPED_TRACE("sign-in");
        CheckSignIn(Picture(run, "signin.png"), {0, 0, 720, 1280});
    }
    {
        SCOPED_TRACE("menu");
        CheckMenu(Picture(run, "menu.png"));
    }
    {
        SCOPED_TRACE("level");
        CheckLevel(Picture(run, "level.png"));
    }
    {
        SCOPED_TRACE("finish");
        CheckFinish(Picture(run, "finish.png"));
    }
    {
        SCOPED_TRACE("settlement");
        CheckSettlement(Picture(run, "settlement.png"));
    }
}

// A landscape window shows the portrait picture whole between black bars: the sign-in's title
// and its claim button are inside, and pressing them (the script does) works.
TEST(WindowScreenshots, ALandscapeWindowShowsTheWholeSignInAndMenuBetweenBars) {
    testing_support::TempFolder temp;
    ScriptRun run;
    PlayScript(temp, "landscape.scenario", 1200, 700, run);
    if (!run.ran) return;
    const engine::PixelRect picture = engine::FitAspect(1200, 700, 720, 1280);
    for (const char* name : {"signin.png", "menu.png"}) {
        SCOPED_TRACE(name);
        const engine::Image image = Picture(run, name);
        ASSERT_EQ(image.width, 1200);
        ASSERT_EQ(image.height, 700);
        EXPECT_GT(windowtest::ColourShare(image, {0, 0, picture.x - 2, 700}, {0, 0, 0}, 4), 0.99) << "left bar";
        EXPECT_GT(windowtest::ColourShare(image, {picture.x + picture.width + 2, 0, 1200, 700}, {0, 0, 0}, 4), 0.99)
            << "right bar";
        const Region inside{picture.x, 0, picture.width, 700};
        EXPECT_GT(windowtest::DistinctColours(image, inside), 200) << "the picture between the bars is flat";
    }
    CheckSignIn(Picture(run, "signin.png"), {picture.x, picture.y, picture.width, picture.height});
}

}  // namespace
