// Game time as the frame sees it. Scaled values stop when `timeScale` is 0; unscaled ones keep
// running. Inside FixedUpdate, `deltaTime` is the fixed step and `time` the fixed-step clock.
#pragma once

namespace engine {

struct Time {
    static inline float time = 0;
    static inline float deltaTime = 0;
    static inline float unscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0;
    static inline float realtimeSinceStartup = 0;
    /// Longest frame the clock accepts; longer frames are cut so fixed steps cannot spiral.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = realtimeSinceStartup = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
