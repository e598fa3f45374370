/*
 * Picks a random sprite on each enable, keeping the present picture if the drawn slot is empty.
 */
#include "game/ui/RandomLoadIcon.h"

#include "engine/core/Random.h"
#include "engine/resources/TypeRegistry.h"

void RandomLoadIcon::Reflect(engine::TypeBuilder<RandomLoadIcon>& type) {
    type.Field("Img_Icon", &RandomLoadIcon::Img_Icon).Field("IconSprites", &RandomLoadIcon::IconSprites);
}

void RandomLoadIcon::OnEnable() {
    engine::ui::Image* icon = Img_Icon.Get();
    if (!icon || IconSprites.empty()) return;
    const auto& sprite = IconSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(IconSprites.size())))];
    if (!sprite) return;
    icon->SetSprite(sprite);
    // Must follow SetSprite, because the size comes from the sprite now set.
    icon->SetNativeSize();
}
