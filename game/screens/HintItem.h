// One toast entry: its background, main text and an optional icon and second text, centred
// together. It fades in, stays two seconds of game time, then fades out while rising and hands
// itself back for reuse.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

class HintItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HintItem>& type);

    using HideCallback = std::function<void(HintItem*)>;

    static constexpr float MAX_DISPLAY_TIME = 2.0f;
    static constexpr float inAniTime = 0.1f;
    static constexpr float outAniTime = 0.3f;

    /// Fills the entry and starts its fade-in; `callback` runs when its closing move has ended.
    void SetInfo(const std::string& info, const std::string& iconName, const std::string& Info2, HideCallback callback);
    void StartAnimation();
    void EndAnimation(HideCallback callbcak);
    /// Stops its fades and moves without calling back (its view is going away).
    void Stop();

    void FixedUpdate() override;

    engine::Ref<engine::ui::Image> Img_BG;
    engine::Ref<engine::ui::Text> Txt_info;
    engine::Ref<engine::ui::Image> Img_ItemIcon;
    engine::Ref<engine::ui::Text> Txt_info2;

    bool isUsed = false;
    float currentTime = 0;
    bool isEnd = false;
    HideCallback hideCallBack;

private:
    void FadeAll(float alpha, float duration);
};
