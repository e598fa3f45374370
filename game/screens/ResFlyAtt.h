// The timing and spread of a coin flight: each coin bursts a little way from where the coins
// came from, pauses, flies to the coin counter and shrinks away there.
#pragma once

#include "engine/tween/Ease.h"

struct ResFlyAtt {
    /// The burst move, seconds.
    float scaleTimer = 0.383f;
    /// The shrink at arrival, seconds.
    float scaleCloseTimer = 0.2f;
    /// The pause between the burst and the flight, seconds.
    float delayTimer = 0.4f;
    /// The flight to the counter, seconds.
    float flyTimer = 1.0f;
    /// The gap between two coins leaving, seconds.
    float flyInterval = 0.1f;
    engine::Ease easeType = engine::Ease::InOutSine;
    /// The burst offset ranges, canvas units.
    float minX = -35, maxX = 35;
    float minY = -35, maxY = 0;

    /// From launch to landing.
    [[nodiscard]] float LandingTime() const { return scaleTimer + delayTimer + flyTimer; }
};
