/*
 * Writes a day's coin amount into its card and switches the card's look between normal and grey.
 * Both setters skip an image or label that is not bound.
 */
#include "game/screens/SignInItem.h"

#include "game/config/Const.h"

#include <string>

void SignInItem::Reflect(engine::TypeBuilder<SignInItem>& type) {
    type.Field("TxtNum", &SignInItem::TxtNum)
        .Field("ImgBG", &SignInItem::ImgBG)
        .Field("ImgIcon", &SignInItem::ImgIcon)
        .Field("ImgDay", &SignInItem::ImgDay);
}

void SignInItem::SetValue(int idx) {
    // The last entry is left out: with seven entries lastDay is 6, so indices 0 to 5 get a number.
    // An empty list gives -1 and every index returns early.
    const int lastDay = static_cast<int>(Const::SignInCoin.size()) - 1;
    if (idx < 0 || idx >= lastDay) return;
    if (engine::ui::Text* label = TxtNum.Get()) label->SetText(std::to_string(Const::SignInCoin[idx]));
}

void SignInItem::SetState(bool state, const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::ui::Image* bg = ImgBG.Get()) bg->SetSprite(sprite);
    for (engine::ui::Image* image : {ImgBG.Get(), ImgIcon.Get(), ImgDay.Get()})
        if (image) image->SetGrey(!state);
}
