#include "app/AutoSteer.h"

#include <gtest/gtest.h>

namespace {

using app::AutoSteer;

TEST(AutoSteer, ALoneSoldierBesideABlockMissesItEvenWhenItWouldBrushItsEdge) {
    // The block spans -3.7..-1.3; a soldier at -1.0 would touch it with its shoulder but its
    // bullets fly past.
    EXPECT_EQ(AutoSteer::InLineOfFire(-3.7f, -1.3f, -1.0f, -1.0f), 0.0f);
    EXPECT_EQ(AutoSteer::InLineOfFire(-3.7f, -1.3f, -1.4f, -1.4f), 0.0f);
    EXPECT_GT(AutoSteer::InLineOfFire(-3.7f, -1.3f, -1.8f, -1.8f), 0.0f);
}

TEST(AutoSteer, FacingTheBlocksMiddleScoresBestAndAWideRowCoveringItCounts) {
    const float centred = AutoSteer::InLineOfFire(-3.7f, -1.3f, -2.5f, -2.5f);
    const float offCentre = AutoSteer::InLineOfFire(-3.7f, -1.3f, -1.7f, -1.7f);
    EXPECT_FLOAT_EQ(centred, 1.0f);
    EXPECT_GT(centred, offCentre);
    EXPECT_FLOAT_EQ(AutoSteer::InLineOfFire(-1.2f, 1.2f, -2.0f, 2.0f), 1.0f);
    EXPECT_GT(AutoSteer::InLineOfFire(-1.2f, 1.2f, 0.5f, 3.0f), 0.0f);
}

TEST(AutoSteer, ABlockBreaksInTimeOnlyWithSpareSecondsBeforeTheCrowdArrives) {
    // 4 hit points at 4 damage a second take 1 s; at 5 m/s the crowd needs 6 s for 30 m.
    EXPECT_TRUE(AutoSteer::BreaksInTime(4, 4, 30, 5));
    // 14 hit points take 3.5 s, the crowd arrives in 3 s.
    EXPECT_FALSE(AutoSteer::BreaksInTime(14, 4, 15, 5));
    // Just enough time to empty it, none to swerve after a miss.
    EXPECT_FALSE(AutoSteer::BreaksInTime(4, 4, 5, 5));
    EXPECT_FALSE(AutoSteer::BreaksInTime(1, 0, 30, 5));
    EXPECT_TRUE(AutoSteer::BreaksInTime(0, 0, 0, 5));
}

}  // namespace
