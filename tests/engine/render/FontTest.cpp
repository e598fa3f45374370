#include "engine/render/Font.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Font, FontconfigFindsAFaceWithTheGamesChineseGlyphs) {
    const auto face = FindFontWithGlyphs("关卡7 资金不足 广告未观看完成");
    ASSERT_TRUE(face.has_value()) << "install fonts-wqy-microhei";
    EXPECT_FALSE(face->path.empty());

    FontLibrary& fonts = FontLibrary::Default();
    ASSERT_TRUE(fonts.ready());
    Image image;
    TextStyle style;
    style.fontSize = 24;
    ASSERT_TRUE(fonts.Rasterize("资金不足", style, 0, image));
    const TextSize size = fonts.Measure("资金不足", style);
    EXPECT_EQ(size.width, image.width);
    EXPECT_GE(size.width, 4 * 20) << "four full-width glyphs";
    int inked = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) inked += image.rgba[i] > 128;
    EXPECT_GT(inked, 100);

    // Wrapping a line too long for the width makes the text taller and no wider than asked.
    const TextSize one = fonts.Measure("广告未观看完成", style);
    const TextSize wrapped = fonts.Measure("广告未观看完成", style, one.width / 2 + 10);
    EXPECT_GT(wrapped.height, one.height);
    EXPECT_LE(wrapped.width, one.width / 2 + 10);
}

TEST(Font, NoFaceHasGlyphsThatDoNotExist) {
    // An unassigned code point and the last private-use one: fontconfig still offers faces,
    // none of which draws them.
    EXPECT_FALSE(FindFontWithGlyphs("\xCD\xB8\xF4\x8F\xBF\xBD").has_value());
}

TEST(Font, Utf8DecodingReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("a关"), std::u32string(U"a关"));
    EXPECT_EQ(DecodeUtf8("\xE5\x85"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(DecodeUtf8("\xFFx"), std::u32string(U"\uFFFDx"));
}
