#include "game/audio/VibratorActivity.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

// The function-local static is made on first use and destroyed at program exit, which may come
// after SDL has shut down; the desktop destructor allows for that.
std::unique_ptr<VibratorActivity>& Current() {
    static std::unique_ptr<VibratorActivity> activity;
    return activity;
}

SDL_GameController* AsController(void* controller) { return static_cast<SDL_GameController*>(controller); }

}  // namespace

VibratorActivity* VibratorActivity::getInstance(std::string_view owner) {
    auto& current = Current();
    if (!current) current = std::make_unique<DesktopVibratorActivity>(std::string(owner));
    return current.get();
}

void VibratorActivity::SetInstance(std::unique_ptr<VibratorActivity> activity) { Current() = std::move(activity); }

DesktopVibratorActivity::DesktopVibratorActivity(std::string owner) : _owner(std::move(owner)) {
    // Bringing up SDL's controller support loads and allocates a great deal: it is done here,
    // while the game boots, and not by the first pulse in the middle of a level.
    Controller();
}

DesktopVibratorActivity::~DesktopVibratorActivity() {
    // After SDL_Quit the subsystem is gone and has closed the controller itself.
    if (_subsystem != Subsystem::Ready || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (_controller) SDL_GameControllerClose(AsController(_controller));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void* DesktopVibratorActivity::Controller() {
    // Missing is final: a failed start is logged once and not retried on later pulses.
    if (_subsystem == Subsystem::Untried) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            _subsystem = Subsystem::Ready;
        } else {
            _subsystem = Subsystem::Missing;
            engine::Log::Info("Vibration: no game-controller support ({}); pulses are only logged", SDL_GetError());
        }
    }
    if (_subsystem != Subsystem::Ready) return nullptr;

    // An unplugged pad is closed and forgotten, so the search below can open another in the same
    // call.
    if (_controller && !SDL_GameControllerGetAttached(AsController(_controller))) {
        SDL_GameControllerClose(AsController(_controller));
        _controller = nullptr;
    }
    if (!_controller) {
        // Without a window nobody pumps events, so look for newly plugged devices here.
        SDL_GameControllerUpdate();
        for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
            if (SDL_IsGameController(i)) _controller = SDL_GameControllerOpen(i);
    }
    return _controller;
}

void DesktopVibratorActivity::StartShock(std::int64_t time, std::int32_t strength) {
    // Clamped before the cast, so a negative time becomes 0 and is dropped below instead of
    // wrapping to a huge length.
    const auto milliseconds =
        static_cast<Uint32>(std::clamp<std::int64_t>(time, 0, std::numeric_limits<Uint32>::max()));
    // Maps 0 to 10 onto SDL's 16-bit range: strength 5 gives 5 * 65535 / 10 = 32767, and anything
    // above 10 gives 65535.
    const auto intensity = static_cast<Uint16>(std::clamp(strength, 0, 10) * 0xFFFF / 10);
    if (milliseconds == 0 || intensity == 0) return;
    if (void* controller = Controller()) {
        // SDL returns 0 on success; a pad that cannot rumble falls through to the log line.
        if (SDL_GameControllerRumble(AsController(controller), intensity, intensity, milliseconds) == 0) return;
    }
    // Formatted in place: a pulse comes with every gate, and a frame must not allocate.
    char line[128];
    const auto written = fmt::format_to_n(line, sizeof line, "Vibration pulse for {}: {} ms at strength {}", _owner,
                                          milliseconds, strength);
    // format_to_n reports the untruncated length, so it is capped at the buffer size for long
    // owner names.
    engine::Log::Write(engine::LogLevel::Info, std::string_view(line, std::min(written.size, sizeof line)));
}
