// The real game for tests that play it: the boot scene on a fresh memory save, with the same
// roads and fights on every run of a seed, torn down with the input and the save put back.
#pragma once

#include "engine/core/Application.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace testsupport {

class BootedGame {
public:
    /// Headless unless a platform is given (a window, for tests of what the window shows).
    explicit BootedGame(std::uint32_t seed = 1, std::unique_ptr<engine::Platform> platform = nullptr);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    /// Whether the boot scene loaded; the test asserts on it.
    [[nodiscard]] bool Booted() const { return _booted; }
    [[nodiscard]] engine::Application& App() { return *_application; }

    /// Runs frames until `done` holds; false after `seconds` of game time without it.
    bool RunUntil(const std::function<bool()>& done, float seconds);

private:
    std::unique_ptr<engine::Application> _application;
    bool _booted = false;
};

}  // namespace testsupport
