/*
 * Checks that WritePng returns true only for a picture it could store in full, and false when the
 * flush, the path or the picture itself is bad. One LogCapture spans all the calls, so its error
 * count is cumulative: zero after the good picture, three after the three failures.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
Image Pixels() {
    Image image;
    image.width = image.height = 4;
    image.rgba.assign(4 * 4 * 4, 0x80);
    return image;
}
}  // namespace

TEST(WritePng, APictureIsOnlyReportedWrittenWhenEveryByteReachedTheFile) {
    testing_support::TempFolder temp;
    LogCapture log;
    EXPECT_TRUE(WritePng(Pixels(), temp.path() / "shots" / "ok.png"));
    EXPECT_GT(std::filesystem::file_size(temp.path() / "shots" / "ok.png"), 8u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The device takes the file open and every write, then fails the flush: a full disk.
    EXPECT_FALSE(WritePng(Pixels(), "/dev/full"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot: cannot write /dev/full: No space left on device"));
    testing_support::WriteFile(temp.path() / "plain", "x");
    // "plain" is a regular file, so no folder can exist at that path to hold y.png.
    EXPECT_FALSE(WritePng(Pixels(), temp.path() / "plain" / "y.png"));
    EXPECT_FALSE(WritePng(Image{}, temp.path() / "empty.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}
