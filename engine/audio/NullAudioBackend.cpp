/*
 * Imitates playback without sound: Start records a voice with its start time, frame and clip
 * length, and IsPlaying works out from that record whether it would still be sounding. Stopping
 * only marks the record, which stays in the list until Start prunes it at the size limit.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

VoiceId NullAudioBackend::Start(const VoiceRequest& request) {
    if (!request.clip) return 0;
    AudioClip& clip = *request.clip;
    // The probed length is stored on the clip, so later starts skip the probe unless the header
    // gave 0.
    if (clip.length <= 0) clip.length = ProbeClipLength(clip.bytes);
    Voice voice{.id = NextVoiceId(),
                .clip = clip.name,
                .loop = request.loop,
                .oneShot = request.oneShot,
                .volume = request.volume,
                .startTime = Time::unscaledTime,
                .startFrame = Time::frameCount,
                .length = clip.length};
    // A long headless run plays thousands of shots; only the voices still sounding need keeping.
    if (voices_.size() >= kMaxRecords)
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return !IsPlaying(v.id); }),
                      voices_.end());
    voices_.push_back(voice);
    return voice.id;
}

NullAudioBackend::Voice* NullAudioBackend::FindMutable(VoiceId voice) {
    // Voices are appended with growing ids, so the list is sorted by id.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
    // The search yields the first id not below the one asked for, so a pruned id lands on a
    // neighbour or the end and must give null.
    return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->FindMutable(voice);
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = FindMutable(voice)) v->stopped = true;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = FindMutable(voice)) v->volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->stopped) return false;
    if (v->loop) return true;
    // With no known length, a voice started in frame 10 plays through that frame and is finished
    // in frame 11.
    if (v->length <= 0) return Time::frameCount <= v->startFrame;
    return Time::unscaledTime < v->startTime + v->length;
}

void NullAudioBackend::Release(AudioClip& clip) {
    for (Voice& v : voices_)
        if (v.clip == clip.name) v.stopped = true;
}

int NullAudioBackend::PlayCount(std::string_view clipName) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clipName; }));
}

}  // namespace engine
