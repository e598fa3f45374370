/*
 * Runs one upgrade button of the menu, for fire rate or for damage. Init wires the button; Show
 * reads the level and starts listening for level and coin messages, and Close stops that. Each
 * message ends in Refresh, which works out price, look and means of payment, and ClickUpgrade acts
 * on what Refresh stored. A paid upgrade changes PlayerData, not the level held here, which is
 * updated through SetLv.
 */
#include "game/screens/UpgradeGroup.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/TypeRegistry.h"
#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/ui/HintManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

void UpgradeGroup::Reflect(engine::TypeBuilder<UpgradeGroup>& type) {
    type.Field("Btn_Upgrade", &UpgradeGroup::Btn_Upgrade)
        .Field("Cvgp_Gray", &UpgradeGroup::Cvgp_Gray)
        .Field("Txt_Lv", &UpgradeGroup::Txt_Lv)
        .Field("Txt_GrayLv", &UpgradeGroup::Txt_GrayLv)
        .Field("Txt_Cost", &UpgradeGroup::Txt_Cost)
        .Field("GroupType", &UpgradeGroup::GroupType)
        .Field("AdObj", &UpgradeGroup::AdObj)
        .Field("CostObj", &UpgradeGroup::CostObj);
}

void UpgradeGroup::Init() {
    UIButton* button = Btn_Upgrade.Get();
    if (!button) {
        // Without the button the group cannot be pressed, but Show and Refresh still work, as they
        // do not need it.
        engine::Log::Error("UpgradeGroup \"{}\": no Btn_Upgrade", gameObject()->name());
        return;
    }
    button->SetCDTimer(0);
    button->onClick.Add(this, &UpgradeGroup::ClickUpgrade);
}

void UpgradeGroup::Show() {
    PlayerData& player = PlayerData::Instance();
    if (GroupType == EUpgradeGroupType::FireRate) {
        _msgID = MessageID::UPDATE_FIRERATE_LV;
        _lv = player.FireRateLv.GetValue();
    } else {
        _msgID = MessageID::UPDATE_DAMAGE_LV;
        _lv = player.DamageLv.GetValue();
    }
    Refresh();
    // Listeners are added on each Show, so a Close belongs between two showings. _msgID is
    // remembered because Close has to name the same message.
    MessageCenter::AddListener(_msgID, Extend::Event::Bind<&UpgradeGroup::SetLv>(this));
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Extend::Event::Bind<&UpgradeGroup::OnCoinChange>(this));
}

void UpgradeGroup::Close() {
    // The name is empty until the first Show, when no level listener has been added yet.
    if (!_msgID.empty()) MessageCenter::RemoveListener(_msgID, Extend::Event::Bind<&UpgradeGroup::SetLv>(this));
    MessageCenter::RemoveListener(MessageID::UPDATE_COIN, Extend::Event::Bind<&UpgradeGroup::OnCoinChange>(this));
}

void UpgradeGroup::OnDestroy() {
    // The message centre and the button hold bindings to this object, so both are cleared before
    // it goes away, even if Close was not called beforehand.
    Close();
    if (UIButton* button = Btn_Upgrade.Get()) button->onClick.RemoveAll(this);
}

void UpgradeGroup::SetLv(int lv) {
    _lv = lv;
    Refresh();
}

// The argument is ignored because Refresh reads the current gold from PlayerData itself.
void UpgradeGroup::OnCoinChange(int) { Refresh(); }

int UpgradeGroup::FireRateCost() const {
    // Single precision, as the price list was balanced with it.
    const float price = 70.0f * std::pow(1.35f, static_cast<float>(_lv - 1));
    // The comparison is negated so that NaN also lands on the cap, together with infinity and
    // large values. It has to precede the cast, since converting a float that does not fit an int
    // is undefined.
    if (!(price < static_cast<float>(kMaxFireRateCost))) return kMaxFireRateCost;
    return static_cast<int>(price);
}

void UpgradeGroup::Refresh() {
    _thisUpgradeType = EUpgradeType::Coin;
    if (GroupType == EUpgradeGroupType::Damage) {
        hasNext = _lv < Const::MAXLEVEL_DAMAGE;
        // Linear price: level 5 costs 150. The product is formed in 64 bits and capped before it
        // is narrowed, so a large level cannot overflow int.
        _cost = static_cast<int>(std::min<std::int64_t>(30LL * _lv, Const::MAXINT));
    } else {
        hasNext = _lv < Const::MAXLEVEL_FIRERATE;
        _cost = FireRateCost();
    }
    PlayerData& player = PlayerData::Instance();
    // Also false at the top level, whatever the gold, so a finished upgrade is drawn under the
    // grey layer.
    _coinEnough = hasNext && player.Gold.GetValue() >= _cost;
    engine::ui::CanvasGroup* gray = Cvgp_Gray.Get();
    if (gray) gray->SetAlpha(_coinEnough ? 0.0f : 1.0f);

    // The format is only checked at run time: a kLevelFormat that does not suit a single integer
    // throws here instead of failing the build.
    const std::string level = fmt::format(fmt::runtime(kLevelFormat), _lv);
    if (engine::ui::Text* label = Txt_Lv.Get()) label->SetText(level);
    if (engine::ui::Text* label = Txt_GrayLv.Get()) label->SetText(level);
    if (engine::ui::Text* label = Txt_Cost.Get())
        label->SetText(hasNext ? std::to_string(_cost) : std::string(Const::Str_FullLevel));

    // Starts from the coin look each time, so an earlier advertisement look does not linger once
    // the player can pay.
    if (engine::GameObject* ad = AdObj.Get()) ad->SetActive(false);
    if (engine::GameObject* cost = CostObj.Get()) cost->SetActive(true);
    // The video is offered only when a next level exists, the gold falls short and PlayerData
    // permits it. The grey layer set above is then lifted, because the button can be used after
    // all.
    if (hasNext && !_coinEnough && player.CanAdUpgrade(GroupType)) {
        _thisUpgradeType = EUpgradeType::AD;
        if (engine::GameObject* ad = AdObj.Get()) ad->SetActive(true);
        if (engine::GameObject* cost = CostObj.Get()) cost->SetActive(false);
        if (gray) gray->SetAlpha(0);
    }
}

void UpgradeGroup::ClickUpgrade() {
    if (!hasNext) return;
    if (_thisUpgradeType == EUpgradeType::AD) {
        GameADManager* ads = GameADManager::Instance();
        if (!ads) {
            engine::Log::Error("UpgradeGroup \"{}\": no advertisement manager to pay the upgrade", gameObject()->name());
            return;
        }
        // The video ends a few frames later; the menu may have been torn down by then.
        engine::Ref<UpgradeGroup> self(this);
        ads->PlayAwardVideo(Const::AD_UPGRADEGROUP, [self](const std::string& position) {
            if (UpgradeGroup* group = self.Get()) group->AdCallBack(position);
        });
        // The coin path must not run as well: a video upgrade costs no gold, and the level rises
        // only in AdCallBack.
        return;
    }
    PlayerData& player = PlayerData::Instance();
    // Gold is read again at the press instead of trusting _coinEnough, which dates from the last
    // Refresh.
    if (player.Gold.GetValue() < _cost) {
        HintManager::Instance().ShowHint(Const::TipCoinNotEnough);
        return;
    }
    // The price and the level it buys are saved together or not at all.
    engine::PrefsBatch batch;
    player.ChangeCoin(-_cost, false);
    UpgradeLv();
}

void UpgradeGroup::AdCallBack(const std::string&) {
    // The batch lives to the end of the function, so using up the advertisement upgrade and
    // raising the level fall within the same save.
    engine::PrefsBatch batch;
    PlayerData::Instance().UseAdUpgrade(GroupType);
    UpgradeLv();
}

void UpgradeGroup::UpgradeLv() {
    if (GroupType == EUpgradeGroupType::Damage) PlayerData::Instance().UpgradeDamageLv(1);
    else PlayerData::Instance().UpgradeFireRateLv(1);
}
