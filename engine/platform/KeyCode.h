// Keys the platform forwards to the game through Input::PressKey / Input::GetKeyDown. Printable
// keys use their ASCII code; the rest take values above the ASCII range.
#pragma once

namespace engine {

struct KeyCode {
    static constexpr int Backspace = 8;
    static constexpr int Tab = 9;
    static constexpr int Return = 13;
    static constexpr int Escape = 27;
    static constexpr int Space = 32;
    static constexpr int UpArrow = 273;
    static constexpr int DownArrow = 274;
    static constexpr int RightArrow = 275;
    static constexpr int LeftArrow = 276;
    /// F1 … F12 are F1 + 0 … F1 + 11.
    static constexpr int F1 = 282;
    static constexpr int F11 = F1 + 10;
    static constexpr int F12 = F1 + 11;
};

}  // namespace engine
