#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on errors through LogCapture; the rest of the chatter stays out of the way.
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
