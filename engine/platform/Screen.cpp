/*
 * Fits a picture of fixed proportions into a drawable and publishes its size through Input. Fit is
 * the one place here that writes Screen's state and Input's size, so the two stay in step; Reset
 * goes through it as well.
 */
#include "engine/platform/Screen.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect FitAspect(int width, int height, int aspectWidth, int aspectHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (aspectWidth <= 0 || aspectHeight <= 0) return {0, 0, width, height};
    // Compared as integers, so a drawable of exactly the aspect is filled without a bar.
    const long long wide = static_cast<long long>(width) * aspectHeight, tall = static_cast<long long>(height) * aspectWidth;
    PixelRect fit{0, 0, width, height};
    if (wide > tall) {
        // A 1920 x 1080 drawable at 9:16 gives 607.5, rounded to 608, with x = 656. The lower
        // bound of 1 keeps a very flat drawable from producing an empty picture.
        fit.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * aspectWidth / aspectHeight)));
        fit.x = (width - fit.width) / 2;
    } else if (wide < tall) {
        fit.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * aspectHeight / aspectWidth)));
        fit.y = (height - fit.height) / 2;
    }
    return fit;
}

bool Screen::Fit(int width, int height, int aspectWidth, int aspectHeight) {
    const PixelRect fit = FitAspect(width, height, aspectWidth, aspectHeight);
    // Compared before anything is overwritten. Input's size is included, so a value changed
    // elsewhere is put back and reported.
    const bool changed = fit != picture_ || width != drawableWidth_ || height != drawableHeight_ ||
                         Input::screenWidth != fit.width || Input::screenHeight != fit.height;
    drawableWidth_ = std::max(width, 1);
    drawableHeight_ = std::max(height, 1);
    picture_ = fit;
    Input::screenWidth = fit.width;
    Input::screenHeight = fit.height;
    return changed;
}

void Screen::Reset() { Fit(720, 1280, 720, 1280); }

}  // namespace engine
