// The real game for flow tests: the boot scene on a fresh memory save, with the same roads and
// fights on every run (seed 1), torn down with the input and the save put back.
#pragma once

#include "engine/core/Application.h"

#include <memory>

namespace flowtest {

class BootedGame {
public:
    BootedGame();
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    /// Whether the boot scene loaded; the test asserts on it.
    [[nodiscard]] bool Booted() const { return _booted; }
    [[nodiscard]] engine::Application& App() { return *_application; }

private:
    std::unique_ptr<engine::Application> _application;
    bool _booted = false;
};

}  // namespace flowtest
