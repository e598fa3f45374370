/*
 * Plays voices through SDL_mixer. CreateSdlMixerBackend opens the audio device before it builds
 * the backend, whose destructor closes it again, and returns a silent backend when opening fails.
 * Start decodes a clip on demand and sends it to the single music stream or to a free mixer
 * channel. The new id is kept in musicVoice_ or channelVoices_, where later calls look it up to
 * find what to act on. Id 0 means no voice.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

/// What a clip decodes to; one clip may be needed both as music and as a chunk.
struct MixerClip {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool chunkFailed = false, musicFailed = false;

    // Nulling the pointers makes a second call do nothing: the backend's destructor frees clips
    // that the cache still holds, and ~MixerClip runs Free again later.
    void Free() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
    }
    ~MixerClip() { Free(); }
};

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64 and 1.5 is clamped to 128. The clamp also
// matters below zero, as the mixer takes a negative volume as a query and changes nothing.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() { channelVoices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0); }

    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Clips outlive the backend in the resource cache; their mixer data must not.
        for (auto& weak : decodedClips_)
            if (auto clip = weak.lock()) clip->Free();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Start(const VoiceRequest& request) override {
        if (!request.clip) return 0;
        AudioClip& clip = *request.clip;
        MixerClip& decoded = Decoded(clip);
        // A loop that isn't one-shot goes to the music stream. If it can't be decoded as music,
        // control falls through and it loops as a chunk instead.
        if (request.loop && !request.oneShot && (decoded.music || Decode(clip, decoded, true))) return StartMusic(decoded, request);
        if (!decoded.chunk && !Decode(clip, decoded, false)) return 0;
        int channel = Mix_PlayChannel(-1, decoded.chunk, request.loop ? -1 : 0);
        // Channels double when none is free: 32, 64, 128, 256, then no more. The table grows with
        // them, since its index is the channel number.
        if (channel < 0 && channelVoices_.size() < kMaxChannels) {
            channelVoices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoices_.size() * 2))), 0);
            channel = Mix_PlayChannel(-1, decoded.chunk, request.loop ? -1 : 0);
        }
        if (channel < 0) {
            if (!warnedChannels_) Log::Warning("Audio: all {} mixer channels busy, '{}' dropped", channelVoices_.size(), clip.name);
            warnedChannels_ = true;
            return 0;
        }
        // A channel keeps the volume of its previous voice, so each start sets it.
        Mix_Volume(channel, MixVolume(request.volume));
        const VoiceId id = NextVoiceId();
        channelVoices_[static_cast<std::size_t>(channel)] = id;
        return id;
    }

    void Stop(VoiceId voice) override {
        if (voice == 0) return;
        if (voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
            return;
        }
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (voice == 0) return;
        if (voice == musicVoice_) {
            musicVolume_ = volume;
            Mix_VolumeMusic(MixVolume(musicVolume_ * masterVolume_));
            return;
        }
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }

    bool IsPlaying(VoiceId voice) const override {
        if (voice == 0) return false;
        if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
        // A finished channel keeps its old id in the table until it is reused, so the mixer must
        // be asked as well. Paused voices still count as playing.
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void SetMasterVolume(float volume) override {
        masterVolume_ = volume;
        Mix_MasterVolume(MixVolume(volume));
        // Mix_MasterVolume affects channels only, so the master is multiplied into the music
        // volume here: 0.5 under a master of 0.5 gives 32.
        Mix_VolumeMusic(MixVolume(musicVolume_ * masterVolume_));
    }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    void Release(AudioClip& clip) override {
        auto* decoded = static_cast<MixerClip*>(clip.decoded.get());
        if (!decoded) return;
        // Freeing halts what plays the data; the voice ids simply stop reading as playing.
        if (decoded->music && musicVoice_ != 0 && currentMusic_ == decoded->music) musicVoice_ = 0;
        decoded->Free();
        decoded->chunkFailed = decoded->musicFailed = false;
    }

    std::string_view Name() const override { return "SDL2_mixer"; }

private:
    static constexpr int kInitialChannels = 32;
    static constexpr std::size_t kMaxChannels = 256;

    MixerClip& Decoded(AudioClip& clip) {
        if (!clip.decoded) {
            auto decoded = std::make_shared<MixerClip>();
            decodedClips_.erase(std::remove_if(decodedClips_.begin(), decodedClips_.end(), [](auto& w) { return w.expired(); }),
                                decodedClips_.end());
            decodedClips_.push_back(decoded);
            clip.decoded = decoded;
        }
        return *static_cast<MixerClip*>(clip.decoded.get());
    }

    bool Decode(AudioClip& clip, MixerClip& decoded, bool asMusic) {
        bool& failed = asMusic ? decoded.musicFailed : decoded.chunkFailed;
        // A failed decode isn't retried or logged again until Release clears the flag; music and
        // chunk failures are tracked apart.
        if (failed) return false;
        if (clip.bytes.empty()) {
            Log::Error("Audio: clip '{}' has no data", clip.name);
            failed = true;
            return false;
        }
        // The bytes are wrapped, not copied, and music reads them while it plays, so they must
        // outlive the decoded music. The 1 passed to the loaders makes them close rw, even on
        // failure.
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
        if (asMusic) decoded.music = Mix_LoadMUS_RW(rw, 1);
        else decoded.chunk = Mix_LoadWAV_RW(rw, 1);
        if ((asMusic && !decoded.music) || (!asMusic && !decoded.chunk)) {
            Log::Error("Audio: cannot decode clip '{}' ({})", clip.name, Mix_GetError());
            failed = true;
            return false;
        }
        if (clip.length <= 0) {
            if (asMusic) clip.length = static_cast<float>(std::max(0.0, Mix_MusicDuration(decoded.music)));
            else clip.length = ChunkSeconds(*decoded.chunk);
        }
        return true;
    }

    // Loaded chunks are already converted to the device format, so its spec is used, not the
    // file's. At 44100 Hz, 16-bit stereo, a frame is 4 bytes and 352800 bytes last 2 seconds.
    float ChunkSeconds(const Mix_Chunk& chunk) const {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency == 0) return 0;
        const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame * frequency);
    }

    // Replaces the music that is playing; the previous id then matches neither musicVoice_ nor a
    // channel, so it reads as stopped.
    VoiceId StartMusic(MixerClip& decoded, const VoiceRequest& request) {
        if (Mix_PlayMusic(decoded.music, -1) != 0) {
            Log::Error("Audio: cannot play music ({})", Mix_GetError());
            return 0;
        }
        musicVoice_ = NextVoiceId();
        currentMusic_ = decoded.music;
        musicVolume_ = request.volume;
        Mix_VolumeMusic(MixVolume(musicVolume_ * masterVolume_));
        return musicVoice_;
    }

    // Returns -1 when a newer voice has taken over the channel or the voice never had one. Callers
    // screen out 0 first, because unused channels hold 0 and would match.
    int ChannelOf(VoiceId voice) const {
        auto it = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
        return it == channelVoices_.end() ? -1 : static_cast<int>(it - channelVoices_.begin());
    }

    std::vector<VoiceId> channelVoices_;
    std::vector<std::weak_ptr<MixerClip>> decodedClips_;
    VoiceId musicVoice_ = 0;
    Mix_Music* currentMusic_ = nullptr;
    float musicVolume_ = 1, masterVolume_ = 1;
    bool warnedChannels_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound ({}); playing silently", SDL_GetError());
        return std::make_unique<NullAudioBackend>();
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("Audio: no sound device ({}); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<SdlMixerBackend>();
}

}  // namespace engine
