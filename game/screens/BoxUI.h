// The key-box pop-up after a won level: nine closed boxes and one to three free keys, each key
// opening a box for its coins. When the keys run out, one offer of one or three more keys for a
// rewarded advertisement (or leave); after that only the final close. Every box opened counts
// towards the best award (an item the player does not own yet, or a large coin sum), which the
// box that reaches the count holds instead of its coins: the 50th box, then the 150th, then
// every 200th. Keys are not saved; the count is.
#pragma once

#include "engine/core/Object.h"
#include "game/config/ShopData.h"
#include "game/screens/BoxItem.h"
#include "game/screens/BoxUIBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class BoxUI : public BoxUIBase {
public:
    static constexpr std::string_view NAME = "BoxUI";
    static constexpr int BoxCount = 9;
    static constexpr std::string_view TipNoKeys = "可打开次数不足";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    /// Hides the offers, draws 1 to 3 keys, shuffles the offer buttons over their three places,
    /// refills the boxes and picks the best award.
    void ResetShow();
    /// Keys left.
    [[nodiscard]] int CurOpenTime() const { return _opentimes; }
    /// Stores and shows the keys left; running out brings up the advertisement offer once, and
    /// after it the final close.
    void SetCurOpenTime(int value);
    [[nodiscard]] static int OpenTimes() { return _opentimes; }

    void AdOneCallback(const std::string& position);
    void AdThreeCallback(const std::string& position);
    /// Chooses the best award: an unowned prize item drawn at random, else the big coin sum;
    /// and how many openings it takes.
    void BestSkin();
    /// A box was tapped: opens it with a key, paying its coins or the best award.
    void OnChoosePos(BoxItem* item);

    void BtnEvnt_Close();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;
    void BtnEvnt_BtnOne();
    void BtnEvnt_BtnThree();

    std::array<engine::Ref<engine::GameObject>, 3> BtnPos;
    std::vector<engine::Ref<BoxItem>> boxitem;
    int BestAwardNeedCount = 1000;
    /// The item the best award gives; null for the coin sum.
    const Config::ShopData* bestSkinData = nullptr;

    static inline int _opentimes = 0;
    /// The advertisement offer has not been used in this opening.
    static inline bool canSeeAd = true;

private:
    void BindingBtnEvent();
    void ShowOfferButtons(bool shown);
};
