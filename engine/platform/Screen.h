// Where the game's picture lies in the window. The game is drawn for one shape (portrait 9:16):
// a window or screen of another shape shows it as large as it fits, centred, with black bars
// beside it (pillarbox) or above and below it (letterbox), so nothing the game lays out falls
// outside the view and the level keeps its framing. Input::screenWidth × Input::screenHeight
// is the picture's size in pixels; pointer positions are given from its lower-left corner.
#pragma once

namespace engine {

/// A rectangle of pixels, origin at the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The largest rectangle of `aspectWidth` : `aspectHeight` centred in a drawable of
/// `width` × `height` pixels (at least 1 × 1); the whole drawable when an aspect is not positive.
[[nodiscard]] PixelRect FitAspect(int width, int height, int aspectWidth, int aspectHeight);

class Screen {
public:
    /// Fits the picture into a drawable of `width` × `height` pixels and sets Input's screen
    /// size to it; true when anything changed.
    static bool Fit(int width, int height, int aspectWidth, int aspectHeight);
    /// Back to a 720 × 1280 drawable filled by the picture (headless runs, tests).
    static void Reset();

    /// The whole drawable, bars included, in pixels.
    [[nodiscard]] static int drawableWidth() { return drawableWidth_; }
    [[nodiscard]] static int drawableHeight() { return drawableHeight_; }
    /// The game's picture inside the drawable.
    [[nodiscard]] static const PixelRect& picture() { return picture_; }

private:
    static inline int drawableWidth_ = 720, drawableHeight_ = 1280;
    static inline PixelRect picture_{0, 0, 720, 1280};
};

}  // namespace engine
