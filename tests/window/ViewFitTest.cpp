// Every control of every view the game ships lies inside the window, whatever the window's
// shape: the portrait picture is fitted into it with bars, so a press on any button is a press
// a player can make. The window is resized through the platform as a player would drag it.
#include "support/BootedGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// The views the content ships, by their templates.
std::vector<std::string> ShippedViews() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CROWDRUNNER_ASSET_DIR) / "Prefabs/UI"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

UIArgs ArgsOf(const std::string& view) {
    if (view == "GameOverUI") return {true, 1};
    return {};
}

engine::Transform* ViewRoot(const std::string& view) {
    UIManager& views = UIManager::Instance();
    for (engine::Transform* canvas : {views.BottomCanvas(), views.MiddleCanvas(), views.TopCanvas()})
        if (engine::Transform* root = canvas ? canvas->Find(view) : nullptr) return root;
    return nullptr;
}

/// The node's rectangle on screen, in the picture's pixels.
engine::Rect ScreenRect(const engine::ui::RectTransform& rect) {
    std::array<engine::Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    const engine::Camera* camera = engine::ui::RectTransformUtility::CanvasCamera(rect);
    engine::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 p = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corner);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Every shown, interactable control of the view whose rectangle leaves the window's picture,
/// or whose picture leaves the drawable.
std::vector<std::string> ControlsOutside(const std::string& view) {
    std::vector<std::string> outside;
    engine::Transform* root = ViewRoot(view);
    if (!root) return {view + " did not open"};
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::PixelRect& picture = engine::Screen::picture();
    if (picture.x < 0 || picture.y < 0 || picture.x + picture.width > engine::Screen::drawableWidth() ||
        picture.y + picture.height > engine::Screen::drawableHeight())
        outside.push_back("the picture itself");
    for (engine::ui::Selectable* control : root->gameObject()->GetComponentsInChildren<engine::ui::Selectable>(false)) {
        const auto* rect = engine::ui::AsRect(control->transform());
        if (!rect) continue;
        const engine::Rect place = ScreenRect(*rect);
        // A page scrolled away behind its mask (the shop's other pages) is not laid out wrong.
        if (const engine::ui::RectMask2D* mask = control->gameObject()->GetComponentInParent<engine::ui::RectMask2D>()) {
            const auto* maskRect = engine::ui::AsRect(mask->transform());
            if (maskRect) {
                const engine::Rect seen = engine::Intersect(place, ScreenRect(*maskRect));
                if (seen.width <= 0 || seen.height <= 0) continue;
            }
        }
        // Half a pixel of rounding at the picture's edge.
        if (place.x < -0.5f || place.y < -0.5f || place.xMax() > static_cast<float>(picture.width) + 0.5f ||
            place.yMax() > static_cast<float>(picture.height) + 0.5f)
            outside.push_back(control->gameObject()->name() + " of " + view);
    }
    return outside;
}

}  // namespace

TEST(ViewFit, EveryButtonOfEveryViewLiesInsideWindowsOfEveryShape) {
    auto platform = engine::CreateSdlPlatform({.width = 720, .height = 1280, .msaaSamples = 0, .offscreen = true,
                                               .fixedFrameTime = 1.0f / 60.0f});
    if (!platform) {
        if (std::getenv("CROWDRUNNER_REQUIRE_GL")) FAIL() << "no offscreen window";
        GTEST_SKIP() << "no offscreen window (SDL's offscreen driver with EGL is needed)";
    }
    SDL_Window* window = platform->window();
    testsupport::BootedGame game(1, std::move(platform));
    ASSERT_TRUE(game.Booted());
    UIManager& views = UIManager::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return views.IsTheUIShowing("MenuUI") && !views.IsTheUIShowing("LoadingUI"); }, 30));

    struct Size {
        const char* what;
        int width, height;
    };
    for (const Size size : {Size{"portrait", 720, 1280}, Size{"landscape", 1200, 700}, Size{"square", 900, 900},
                            Size{"tiny", 160, 120}, Size{"4K", 3840, 2160}}) {
        SCOPED_TRACE(size.what);
        SDL_SetWindowSize(window, size.width, size.height);
        game.App().Advance(1);
        for (const std::string& view : ShippedViews()) {
            views.ShowGameUI(view, ArgsOf(view));
            // Past the pop-ups' scale-in.
            game.App().Advance(30);
            for (const std::string& control : ControlsOutside(view)) ADD_FAILURE() << control << " is outside the window";
            views.CloseGameUI(view);
            game.App().Advance(30);
        }
    }
}
