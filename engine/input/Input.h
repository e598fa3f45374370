// Touches and the mouse as the game reads them. The platform (or a test script) reports raw
// pointer states; BeginFrame turns them into touch phases and deltas for the frame.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    /// Pixel coordinates with the origin at the bottom left, like the screen space of cameras.
    static void SetPointer(int fingerId, bool down, Vector2 position);
    static void ReleaseAll();
    /// Called once per frame before anything reads input.
    static void BeginFrame();
    static void Reset();

    [[nodiscard]] static int touchCount() { return static_cast<int>(touches_.size()); }
    [[nodiscard]] static const Touch& GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static Vector2 mousePosition() { return mousePosition_; }
    [[nodiscard]] static bool GetKeyDown(int key);
    static void PressKey(int key);

    static inline int screenWidth = 720;
    static inline int screenHeight = 1280;

private:
    struct Pointer {
        int fingerId;
        bool down;
        Vector2 position;
    };
    static inline std::vector<Pointer> pending_;
    static inline std::vector<Touch> touches_;
    static inline std::vector<int> keysDown_, keysPending_;
    static inline Vector2 mousePosition_{0, 0};
    static inline bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
};

}  // namespace engine
