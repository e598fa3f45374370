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
    ShowState(false);
}

void BoxItem::ShowState(bool state) {
    isopend = state;
    engine::GameObject* closed = ObjRedPackage.Get();
    engine::GameObject* award = ObjAward.Get();
    if (closed) {
        engine::tween::Kill(closed->transform());
        closed->transform()->SetLocalScale(engine::Vector3(1));
        closed->transform()->SetLocalRotation(engine::math::Identity());
    }
    if (award) {
        engine::tween::Kill(award->transform());
        award->transform()->SetLocalScale(engine::Vector3(1));
    }
    if (!state || !closed) {
        if (closed) closed->SetActive(!state);
        if (award) award->SetActive(state);
        if (state) PopAward();
        return;
    }
    // The chest shakes and swells, then bursts open on what was inside.
    closed->SetActive(true);
    if (award) award->SetActive(false);
    engine::tween::LocalRotate(closed->transform(), engine::Vector3(0, 0, 12), BurstTime / 2).SetEase(engine::Ease::InOutSine)
        .OnComplete([closedRef = engine::Ref<engine::GameObject>(closed)] {
            if (engine::GameObject* chest = closedRef.Get())
                engine::tween::LocalRotate(chest->transform(), engine::Vector3(0, 0, -12), BurstTime / 2).SetEase(engine::Ease::InOutSine);
        });
    engine::tween::Scale(closed->transform(), engine::Vector3(1.3f), BurstTime).SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::Ref<BoxItem>(this)] {
            if (BoxItem* item = self.Get()) item->PopAward();
        });
}

void BoxItem::PopAward() {
    if (engine::GameObject* closed = ObjRedPackage.Get()) closed->SetActive(false);
    engine::GameObject* award = ObjAward.Get();
    if (!award) return;
    award->SetActive(true);
    engine::Transform* shown = award->transform();
    engine::tween::Kill(shown);
    shown->SetLocalScale(engine::Vector3(0.2f));
    engine::tween::Scale(shown, engine::Vector3(1), OpenAnimTime).SetEase(engine::Ease::OutBack);
}

void BoxItem::BtnEvnt_Choose() {
    if (isopend || !OnChoose) return;
    OnChoose(this);
}
