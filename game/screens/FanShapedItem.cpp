/*
 * Lays out one sector of a wheel and fills in its prize. Init stores the prize, sets the tint,
 * icon and amount, then hands over to CalculatePostion, which derives the fill, the prize's place
 * and the sector's turn from index and count. That step either sets the values at once or starts
 * tweens towards them, after stopping earlier ones. FadeOut works separately on the canvas group's
 * alpha.
 */
#include "game/screens/FanShapedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/config/ConfigManger.h"
#include "game/config/ShopData.h"
#include "game/core/CommonFunction.h"

#include <cmath>
#include <numbers>
#include <string>


void FanShapedItem::Reflect(engine::TypeBuilder<FanShapedItem>& type) {
    type.Field("CvsG_Item", &FanShapedItem::CvsG_Item)
        .Field("Img_Circle", &FanShapedItem::Img_Circle)
        .Field("Img_Icon", &FanShapedItem::Img_Icon)
        .Field("RTrans_Reward", &FanShapedItem::RTrans_Reward)
        .Field("Txt_Nums", &FanShapedItem::Txt_Nums)
        .Field("IconDistance", &FanShapedItem::IconDistance)
        .Field("_coinSpt_small", &FanShapedItem::_coinSpt_small)
        .Field("_coinSpt_big", &FanShapedItem::_coinSpt_big)
        .Field("ChangeCoinIcon", &FanShapedItem::ChangeCoinIcon);
}

void FanShapedItem::Init(const RouletteItemInfo& info, engine::Color color, int index, int count, bool needAnim) {
    Info = info;
    if (engine::ui::Image* circle = Img_Circle.Get()) circle->SetColor(color);
    engine::ui::Text* amount = Txt_Nums.empty() ? nullptr : Txt_Nums.front().Get();
    // Num has two meanings: for a Skin prize it is the id looked up in the shop table, otherwise
    // it is the coin amount. A missing id is logged and leaves the sector without an icon sprite.
    if (info.Type == EAwardType::Skin) {
        if (amount) amount->SetText("");
        const auto* item = Config::ConfigManger::Instance().GetData<Config::ShopData>(static_cast<std::uint32_t>(info.Num));
        if (!item) engine::Log::Error("FanShapedItem: the prize item {} is not in the shop table", info.Num);
        SetIcon(item ? CommonFunction::GetSprite(item->Icon) : nullptr);
    } else {
        // The comparison is strict, so with the default limit a prize of exactly 5000 still shows
        // the small picture.
        SetIcon(info.Num > ChangeCoinIcon ? _coinSpt_big : _coinSpt_small);
        if (amount) amount->SetText(std::to_string(info.Num));
    }
    CalculatePostion(index, count, needAnim);
}

void FanShapedItem::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    engine::ui::Image* icon = Img_Icon.Get();
    if (!icon) return;
    icon->SetSprite(std::move(sprite));
    if (!icon->sprite()) return;
    icon->SetNativeSize();
    auto* rect = engine::ui::AsRect(icon->transform());
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2(0);
    // Both sides shrink by the same factor: a 180 by 120 sprite becomes 90 by 60. Narrower sprites
    // keep their native size.
    if (rect && size.x > MaxIconWidth) rect->SetSizeDelta(size * (MaxIconWidth / size.x));
}

void FanShapedItem::CalculatePostion(int index, int count, bool needAnim) {
    // Guards the divisions by count below; the sector then keeps its former layout.
    if (count <= 0) return;
    const float angle = 360.0f / static_cast<float>(count);
    const float half = angle / 2;
    const float radians = half * std::numbers::pi_v<float> / 180;
    // Angles grow counter-clockwise from the top, as the turn of a UI node does.
    const engine::Vector2 anchor(-std::sin(radians) * IconDistance, std::cos(radians) * IconDistance);
    StartAngle = angle * static_cast<float>(index);
    EndAngle = angle * static_cast<float>(index + 1);
    const float fill = 1.0f / static_cast<float>(count);

    engine::ui::Image* circle = Img_Circle.Get();
    engine::ui::RectTransform* reward = RTrans_Reward.Get();
    // Stops a glide still under way, which would otherwise keep writing over the new layout, even
    // one set without animation.
    engine::tween::Kill(transform());
    if (circle) engine::tween::Kill(circle);
    if (reward) engine::tween::Kill(reward);
    if (!needAnim) {
        if (circle) circle->SetFillAmount(fill);
        if (reward) {
            reward->SetAnchoredPosition(anchor);
            reward->SetLocalEulerAngles({0, 0, half});
        }
        transform()->SetLocalEulerAngles({0, 0, StartAngle});
        return;
    }
    if (circle)
        engine::tween::FloatTo(circle, [circle] { return circle->fillAmount(); },
                               [circle](float v) { circle->SetFillAmount(v); }, fill, MoveTime);
    if (reward) {
        engine::tween::Vector2To(reward, [reward] { return reward->anchoredPosition(); },
                                 [reward](engine::Vector2 v) { reward->SetAnchoredPosition(v); }, anchor, MoveTime);
        engine::tween::LocalRotate(reward, engine::Vector3(0, 0, half), MoveTime);
    }
    engine::tween::LocalRotate(transform(), engine::Vector3(0, 0, StartAngle), MoveTime);
}

void FanShapedItem::FadeOut(bool immediately) {
    engine::ui::CanvasGroup* group = CvsG_Item.Get();
    if (!group) return;
    engine::tween::Kill(group);
    if (immediately) {
        group->SetAlpha(0);
        return;
    }
    // The wait equals the glide time of CalculatePostion, so a fade started together with a glide
    // begins at 0.5 s and ends at 1 s.
    engine::tween::FloatTo(group, [group] { return group->alpha(); }, [group](float v) { group->SetAlpha(v); }, 0.0f, MoveTime)
        .SetDelay(MoveTime);
}
