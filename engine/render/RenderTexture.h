// A picture a camera draws into instead of the screen (colour and depth), for a UI image to
// show: set it as a camera's `targetTexture` and give an image its `sprite()`. The GL renderer
// keeps the framebuffer inside the sprite, as it keeps the textures of loaded sprites; the null
// renderer draws nothing into it.
#pragma once

#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class RenderTexture final {
public:
    RenderTexture(int width, int height);

    [[nodiscard]] int width() const { return sprite_->width; }
    [[nodiscard]] int height() const { return sprite_->height; }
    /// What a UI image shows of it: the last picture drawn, the top row first like any sprite.
    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
