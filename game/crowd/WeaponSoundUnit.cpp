/*
 * Repeats one clip on a timer: StartPlay works out the interval and back-dates the last play by
 * it, and Update plays and re-stamps the time whenever the interval has passed.
 */
#include "game/crowd/WeaponSoundUnit.h"

#include "game/crowd/Crowd.h"
#include "game/persistence/PlayerData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>

void WeaponSoundUnit::Reflect(engine::TypeBuilder<WeaponSoundUnit>& type) {
    type.Field("_intervalTime", &WeaponSoundUnit::_intervalTime)
        .Field("_clipsIndex", &WeaponSoundUnit::_clipsIndex)
        .Field("_audioClip", &WeaponSoundUnit::_audioClip);
}

void WeaponSoundUnit::StartPlay() {
    const int level = std::min(PlayerData::Instance().FireRateLv.GetValue(), 10);
    // Level 0 gives 1 s, level 4 gives 0.2 s, and level 10 or higher about 0.09 s.
    _intervalTime = std::clamp(1.0f / static_cast<float>(level + 1), 0.0f, 1.0f);
    _beginShoot = true;
    _time = engine::Time::time - _intervalTime;
}

void WeaponSoundUnit::Update() {
    if (!_beginShoot || engine::Time::time - _time < _intervalTime) return;
    _time = engine::Time::time;
    Crowd::PlayOneShot(_audioClip);
}
