// The touch-reading layer of the steering: only the first touch counts, and mouse buttons are
// not read here (the desktop platform already turns the left button into the first touch).
#pragma once

#include "engine/core/Math.h"

class MouseEvent {
public:
    /// The first touch's screen position (x, y, 0); (0, 0, 0) without a touch.
    [[nodiscard]] static engine::Vector3 Position();
    /// A touch exists and the first touch began this frame.
    [[nodiscard]] static bool IsPointDown();
    /// At least one touch exists.
    [[nodiscard]] static bool IsPointMove();
    /// A touch exists and the first touch ended or was cancelled this frame.
    [[nodiscard]] static bool IsPointUp();
};
