/*
 * Holds the state and look of one box and passes taps on. The owner fills it through SetValue,
 * which also closes it; a tap then runs the stored callback, and the owner answers with
 * ShowState(true). The box never opens itself.
 */
#include "game/screens/BoxItem.h"

#include "engine/tween/Tween.h"

#include <string>

void BoxItem::Reflect(engine::TypeBuilder<BoxItem>& type) {
    type.Field("BtnChoose", &BoxItem::BtnChoose)
        .Field("ObjRedPackage", &BoxItem::ObjRedPackage)
        .Field("ObjAward", &BoxItem::ObjAward)
        .Field("ImgAward", &BoxItem::ImgAward)
        .Field("TextAward", &BoxItem::TextAward);
}

void BoxItem::Start() {
    if (UIButton* button = BtnChoose.Get()) button->onClick.Add(this, &BoxItem::BtnEvnt_Choose);
}

void BoxItem::SetValue(int num, const std::shared_ptr<engine::Sprite>& sprite, ChooseFunc chooseFunc) {
    Num = num;
    if (engine::ui::Text* label = TextAward.Get()) label->SetText(std::to_string(num));
    if (engine::ui::Image* image = ImgAward.Get()) {
        image->SetSprite(sprite);
        if (sprite) image->SetNativeSize();
        image->transform()->SetLocalScale(engine::Vector3(2));
    }
    OnChoose = std::move(chooseFunc);
    // Closing also clears isopend, so a box opened in an earlier round accepts taps again.
    ShowState(false);
}

void BoxItem::ShowState(bool state) {
    isopend = state;
    if (engine::GameObject* closed = ObjRedPackage.Get()) closed->SetActive(!state);
    engine::GameObject* award = ObjAward.Get();
    if (!award) return;
    award->SetActive(state);
    // What was inside pops out of the opened box.
    engine::Transform* shown = award->transform();
    // A pop still running from an earlier opening would keep changing the scale set below.
    engine::tween::Kill(shown);
    shown->SetLocalScale(engine::Vector3(state ? 0.4f : 1.0f));
    // OutBack carries the scale from 0.4 slightly past 1 before it settles.
    if (state) engine::tween::Scale(shown, engine::Vector3(1), OpenAnimTime).SetEase(engine::Ease::OutBack);
}

void BoxItem::BtnEvnt_Choose() {
    if (isopend || !OnChoose) return;
    OnChoose(this);
}
