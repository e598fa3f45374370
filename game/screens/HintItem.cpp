#include "game/screens/HintItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

void HintItem::Reflect(engine::TypeBuilder<HintItem>& type) {
    type.Field("Img_BG", &HintItem::Img_BG)
        .Field("Txt_info", &HintItem::Txt_info)
        .Field("Img_ItemIcon", &HintItem::Img_ItemIcon)
        .Field("Txt_info2", &HintItem::Txt_info2);
}

namespace {

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

bool IsShown(const engine::ui::Graphic* graphic) { return graphic && graphic->gameObject()->activeSelf(); }

}  // namespace

void HintItem::SetInfo(const std::string& info, const std::string& iconName, const std::string& Info2,
                       HideCallback callback) {
    if (engine::ui::Text* text = Txt_info.Get()) {
        text->SetText(info);
        SetAlpha(text, 0);
    }
    float width = 0;
    engine::ui::Image* icon = Img_ItemIcon.Get();
    engine::ui::Text* text2 = Txt_info2.Get();
    if (iconName.empty()) {
        if (icon) icon->gameObject()->SetActive(false);
        // A reused entry would otherwise fade its last toast's second text back in.
        if (text2) text2->SetText("");
    } else {
        if (icon) {
            icon->gameObject()->SetActive(true);
            icon->SetColor({1, 1, 1, 0});
            if (icon->sprite()) icon->SetNativeSize();
            // The icon may never have been active, so its graphic has not looked up its rectangle.
            if (auto* rect = engine::ui::AsRect(icon->transform())) width = rect->rect().width;
        }
        if (text2) {
            if (Info2.empty()) {
                text2->SetText("");
            } else {
                text2->SetText(Info2);
                SetAlpha(text2, 0);
                if (auto* rect = engine::ui::AsRect(text2->transform())) width += rect->rect().width;
            }
        }
    }
    if (engine::ui::Text* text = Txt_info.Get()) text->transform()->SetLocalPosition({-width / 2, 0, 0});
    if (engine::ui::Image* bg = Img_BG.Get()) bg->SetColor({1, 1, 1, 0});

    hideCallBack = std::move(callback);
    currentTime = engine::Time::time;
    isUsed = true;
    isEnd = false;
    StartAnimation();
}

void HintItem::FadeAll(float alpha, float duration) {
    engine::ui::Graphic* always[] = {Img_BG.Get(), Txt_info.Get()};
    for (engine::ui::Graphic* graphic : always)
        if (graphic) engine::ui::DOFade(graphic, alpha, duration);
    engine::ui::Graphic* optional[] = {Txt_info2.Get(), Img_ItemIcon.Get()};
    for (engine::ui::Graphic* graphic : optional)
        if (IsShown(graphic)) engine::ui::DOFade(graphic, alpha, duration);
}

void HintItem::StartAnimation() { FadeAll(1, inAniTime); }

void HintItem::EndAnimation(HideCallback callbcak) {
    // An entry already ending (its two seconds ran out) is still listed on screen until its move
    // finishes; ending it again would queue it twice for reuse, and two later toasts would
    // share it, the second vanishing with the first's fade.
    if (isEnd) return;
    isEnd = true;
    isUsed = false;
    FadeAll(0, outAniTime);
    const float y = transform()->localPosition().y;
    engine::tween::LocalMoveY(transform(), y + 200, outAniTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, callbcak = std::move(callbcak)] {
            gameObject()->SetActive(false);
            if (callbcak) callbcak(this);
        });
}

void HintItem::Stop() {
    hideCallBack = nullptr;
    isUsed = false;
    engine::tween::Kill(transform());
}

void HintItem::FixedUpdate() {
    if (isUsed && engine::Time::time - currentTime >= MAX_DISPLAY_TIME) EndAnimation(hideCallBack);
}
