/*
 * Starts a routine on Awake that waits mdelayTime seconds and then sends the clip to SoundManager.
 */
#include "game/audio/PlaySound.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "game/audio/SoundManager.h"

void PlaySound::Reflect(engine::TypeBuilder<PlaySound>& type) {
    type.Field("mAudioClip", &PlaySound::mAudioClip).Field("mdelayTime", &PlaySound::mdelayTime);
}

void PlaySound::Awake() { StartRoutine(PlayAfterDelay()); }

engine::Routine PlaySound::PlayAfterDelay() {
    co_await engine::WaitForSeconds{mdelayTime};
    // Checked after the wait; without a clip the routine ends silently.
    if (!mAudioClip) co_return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(mAudioClip);
}
