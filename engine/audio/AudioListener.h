// Process-wide volume and pause of all sound, like the ears of the scene: the platform pauses
// it when the window goes to the background, settings may turn the volume down.
#pragma once

namespace engine {

class AudioListener {
public:
    /// 0..1, multiplies every voice.
    static void SetVolume(float volume);
    [[nodiscard]] static float volume() { return volume_; }
    /// Pauses every voice where it is; resuming continues from there.
    static void SetPaused(bool paused);
    [[nodiscard]] static bool paused() { return paused_; }

private:
    static inline float volume_ = 1;
    static inline bool paused_ = false;
};

}  // namespace engine
