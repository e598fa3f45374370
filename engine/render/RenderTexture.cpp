/*
 * Sets up an empty sprite marked as a render target, raising sizes below one pixel to one.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : sprite_(std::make_shared<Sprite>()) {
    sprite_->name = "RenderTexture";
    sprite_->width = std::max(width, 1);
    sprite_->height = std::max(height, 1);
    sprite_->renderTarget = true;
}

}  // namespace engine
