// Every sprite the game ships decodes, and the ones drawn for nine-slicing carry their border.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

TEST(SpriteContent, EverySpriteLoadsAndSlicedOnesHaveTheirBorders) {
    Application app;
    // Opened before the first load, so an error logged for any sprite is counted at the end.
    LogCapture log;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "Image")) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = "Image/" + entry.path().stem().string();
        auto sprite = Resources::Load<Sprite>(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_GT(sprite->width, 0) << path;
        std::filesystem::path settings = entry.path();
        // Swaps the whole ".png" ending, so btn_green.png looks for btn_green.sprite.json beside
        // it.
        settings.replace_extension(".sprite.json");
        if (std::filesystem::exists(settings)) {
            // A zero border and a pivot of (0.5, 0.5) count as unchanged, so a settings file must
            // alter at least one of them.
            const bool hasBorder = sprite->border != Vector4{0, 0, 0, 0};
            const bool hasPivot = sprite->pivot != Vector2{0.5f, 0.5f};
            EXPECT_TRUE(hasBorder || hasPivot) << path << " has a settings file that changed nothing";
            // x and z are taken across the width, y and w along the height; opposite borders may
            // meet but not overlap.
            EXPECT_LE(sprite->border.x + sprite->border.z, static_cast<float>(sprite->width)) << path;
            EXPECT_LE(sprite->border.y + sprite->border.w, static_cast<float>(sprite->height)) << path;
        }
        ++count;
    }
    // Without this an almost empty folder would pass, as the loop would have little to check.
    EXPECT_GT(count, 100);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Resources::Load<Sprite>("Image/btn_green")->border, (Vector4{34, 44, 34, 36}));
}
