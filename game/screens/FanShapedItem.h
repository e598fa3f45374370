// One sector of the prize wheel: a tinted circle filled to its share of the turn, turned to its
// place, with the prize (an item's shop icon, or a coin picture and the amount) half-way along
// it. Moving to a new place after the wheel loses a prize glides over half a second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/RouletteItemInfo.h"

#include <memory>
#include <vector>

class FanShapedItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FanShapedItem>& type);

    static constexpr float MoveTime = 0.5f;
    /// Icons wider than this are scaled down to it.
    static constexpr float MaxIconWidth = 90;

    /// Shows prize `info` in `color` as sector `index` of `count`.
    void Init(const RouletteItemInfo& info, engine::Color color, int index, int count, bool needAnim);
    /// The icon at its sprite's size, scaled down uniformly to MaxIconWidth wide when wider.
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    /// Fill, prize anchor and turn of sector `index` of `count`; glides there with `needAnim`.
    void CalculatePostion(int index, int count, bool needAnim);
    /// Transparent at once, or a fade-out over MoveTime after MoveTime.
    void FadeOut(bool immediately);

    engine::Ref<engine::ui::CanvasGroup> CvsG_Item;
    engine::Ref<engine::ui::Image> Img_Circle;
    engine::Ref<engine::ui::Image> Img_Icon;
    engine::Ref<engine::ui::RectTransform> RTrans_Reward;
    /// The first shows a coin prize's amount.
    std::vector<engine::Ref<engine::ui::Text>> Txt_Nums;
    /// From the wheel's centre to the prize, canvas units.
    float IconDistance = 150;
    std::shared_ptr<engine::Sprite> _coinSpt_small;
    std::shared_ptr<engine::Sprite> _coinSpt_big;
    /// Coin prizes above this amount show the big coin picture.
    int ChangeCoinIcon = 5000;
    /// Where the sector starts and ends, degrees counter-clockwise from the top.
    float StartAngle = 0;
    float EndAngle = 0;
    RouletteItemInfo Info;
};
