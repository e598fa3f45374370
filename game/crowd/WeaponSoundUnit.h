// The crowd's one firing sound: however many soldiers shoot, the strongest gun's clip plays at
// the rate of the fire-rate upgrade, so a large crowd never floods the mixer.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
}

class WeaponSoundUnit : public engine::Component {
public:
    void Update() override;

    /// Plays from the next frame on, every 1 / (min(fire-rate level, 10) + 1) seconds.
    void StartPlay();
    void StopPlay() { _beginShoot = false; }
    void ChangeClip(std::shared_ptr<engine::AudioClip> clip) { _audioClip = std::move(clip); }

    [[nodiscard]] bool IsPlaying() const { return _beginShoot; }
    [[nodiscard]] float IntervalTime() const { return _intervalTime; }
    [[nodiscard]] const std::shared_ptr<engine::AudioClip>& Clip() const { return _audioClip; }

    static void Reflect(engine::TypeBuilder<WeaponSoundUnit>& type);

private:
    float _time = 0;
    float _intervalTime = 0.5f;
    std::int32_t _clipsIndex = 0;
    bool _beginShoot = false;
    std::shared_ptr<engine::AudioClip> _audioClip;
};
