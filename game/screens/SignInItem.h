// One day card of the seven-day sign-in: its coin amount, background, reward icon and day
// label. Claimed days are drawn grey; the background shows whether the day can be claimed now.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

class SignInItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SignInItem>& type);

    /// Shows the coins of day `idx` (0-based) on the first six days; the seventh keeps its
    /// authored label, since it gives the sign-in skin.
    void SetValue(int idx);
    /// `state` false: the day is claimed and drawn grey. The background takes `sprite`.
    void SetState(bool state, const std::shared_ptr<engine::Sprite>& sprite);

    engine::Ref<engine::ui::Text> TxtNum;
    engine::Ref<engine::ui::Image> ImgBG;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Image> ImgDay;
};
