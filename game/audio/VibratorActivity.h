// The vibration plug-in that VibratorTool talks to. On the desktop a pulse rumbles the first
// connected game controller and, with none connected, is only logged. Tests install a
// recorder in its place with SetInstance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class VibratorActivity {
public:
    virtual ~VibratorActivity() = default;

    /// The plug-in in use, made on the first call for `owner` (the caller's name, "Main").
    [[nodiscard]] static VibratorActivity* getInstance(std::string_view owner);
    /// Puts `activity` in use from the next getInstance on; null restores the desktop plug-in.
    static void SetInstance(std::unique_ptr<VibratorActivity> activity);

    /// One pulse of `time` milliseconds at `strength` on a scale of 1 (faint) to 10 (full).
    virtual void StartShock(std::int64_t time, std::int32_t strength) = 0;
};

/// The desktop plug-in: SDL's controller rumble, set up on the first pulse.
class DesktopVibratorActivity final : public VibratorActivity {
public:
    explicit DesktopVibratorActivity(std::string owner);
    ~DesktopVibratorActivity() override;
    DesktopVibratorActivity(const DesktopVibratorActivity&) = delete;
    DesktopVibratorActivity& operator=(const DesktopVibratorActivity&) = delete;

    void StartShock(std::int64_t time, std::int32_t strength) override;

private:
    /// The open controller, opening the first one found; null when there is none.
    void* Controller();

    std::string _owner;
    enum class Subsystem { Untried, Ready, Missing };
    Subsystem _subsystem = Subsystem::Untried;
    void* _controller = nullptr;  // SDL_GameController*, kept out of this header
};
