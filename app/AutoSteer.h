// The bot's steering policy: reads the road ahead of the running level (blocks it can shoot
// down in time, walls it cannot, freed soldiers and coins) and moves a finger like a player's
// drag so the crowd heads for the best lane. The autoplay bot and the scenario runner's
// `autosteer` both drive levels with it.
#pragma once

#include "engine/core/Math.h"

class LevelController;

namespace app {

class AutoSteer {
public:
    /// Where the policy wants the crowd anchor (local x) given the road ahead of `level`.
    [[nodiscard]] static float ChooseLane(const LevelController& level);

    /// Bullets fly straight ahead, so only the part of a row in front of a block hits it: 0 when
    /// the row (a lone soldier counts a bullet's width) misses the block's inner width, else up
    /// to 1 as the row's middle comes to face the block's middle.
    [[nodiscard]] static float InLineOfFire(float blockLeft, float blockRight, float rowLeft, float rowRight);
    /// Whether fire of `perSecond` damage empties `hitPoints` with time to spare before a crowd
    /// at `speed` covers `distance`: shots need time to fly, and a miss needs time to swerve.
    [[nodiscard]] static bool BreaksInTime(float hitPoints, float perSecond, float distance, float speed);

    /// One frame of steering, run before the frame reads input: puts the finger down, then
    /// moves it towards the chosen lane. Lifts it at the road's end or once the level has a result.
    void Steer(const LevelController& level);
    /// Lifts the finger if it is down.
    void Release();
    /// Forgets the lane and the finger, for a new level.
    void Reset();

private:
    bool _fingerDown = false;
    engine::Vector2 _finger{0, 0};
    float _lane = 0;
};

}  // namespace app
