// How the game window is opened: size, fullscreen, vsync, and the offscreen mode that renders
// with a real GL context but no visible window (screenshots of headless runs, render tests).
#pragma once

#include <string>

namespace engine {

struct WindowOptions {
    /// Empty: the application's window title (ApplicationInfo).
    std::string title = {};
    /// Windowed size in screen points; the game is portrait.
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    /// Multisampling for smooth edges; dropped automatically when the driver refuses it.
    int msaaSamples = 4;
    /// SDL's offscreen video driver: a GL context without any display server.
    bool offscreen = false;
    /// Frame length the loop steps by instead of the clock (offscreen runs); 0 = real time.
    float fixedFrameTime = 0;
    /// Losing focus or minimising pauses the loop, as a phone does when the game goes to the back.
    bool pauseOnFocusLoss = true;
};

}  // namespace engine
