/*
 * Applies the rules by which the player's saved values change, and tells the rest of the game
 * about coins and upgrade levels by message. Initialize rebuilds the values from the store and
 * already reads the clock, so a clock installed through SetLinks after it comes too late for the
 * dates it sets. The sign-in record is not saved on every edit: Signin() parses it once into
 * memory, GetSignAward adds a day to that copy, and SaveSignJD writes it back.
 */
#include "game/persistence/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/config/ShopData.h"
#include "game/core/CommonFunction.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/persistence/SavedRecord.h"
#include "game/persistence/SkinManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

using Extend::PlayerPrefsValues::PrefsString;

namespace {
constexpr std::string_view HintAlreadyClaimed = "已领取";
constexpr int LastSignDay = static_cast<int>(Const::SignInCoin.size()) - 1;
}  // namespace

// The sign-in record needs a fresh record as its default from the start, or a read before
// Initialize() would take the empty placeholder for a broken save.
PlayerData::PlayerData() { InitSignin(); }

void PlayerData::Initialize() {
    // Assigns only the base part, so the wrappers are made again from the store while the links
    // stay in place.
    static_cast<PlayerDataValues&>(*this) = PlayerDataValues{};
    // Negative: not computed yet. Anything else outside [0, 1] is a damaged save.
    if (const float speed = ShootSpeed; !(speed >= 0.0f && speed <= 1.0f)) {
        // NaN fails every comparison, so it is logged as damage here, while the default -1 is
        // recomputed silently.
        if (!(speed < 0.0f))
            engine::Log::Error("Saved value [{}] is {}, outside 0 to 1; it is computed again from the fire-rate level",
                               ShootSpeed.PrefsKey(), speed);
        SaveShootSpeed();
    }
    const std::string now = DateTimeText::Format(Now());
    OnhookIncome = PrefsString("OnhookIncome", now);
    // A value equal to the default may exist only in memory; setting it writes it, so later starts
    // keep this first time.
    if (OnhookIncome.GetValue() == now) OnhookIncome.SetValue(now);
    InitSignin();
    CommonFunction::SetUpgradeLevels({.DamageLv = [this] { return DamageLv.GetValue(); },
                                      .FireRateLv = [this] { return FireRateLv.GetValue(); }});
}

void PlayerData::SetLinks(Links links) { _links = std::move(links); }

DateTime PlayerData::Now() const { return _links.Now ? _links.Now() : DateTimeText::Now(); }

int PlayerData::CurrentLevelID() const { return _links.CurrentLevelID ? _links.CurrentLevelID() : SceneLevel.GetValue(); }

void PlayerData::ChangeCoin(int num, bool needdelay) {
    // In 64 bits: a large spend or gain must clamp, not wrap around.
    const std::int64_t balance = std::int64_t{Gold.GetValue()} + num;
    // A balance of 50 with -80 ends at 0, not -30, and nothing tells the caller that the coins
    // fell short.
    Gold.SetValue(static_cast<int>(std::clamp<std::int64_t>(balance, 0, Const::MAXINT)));
    if (!needdelay) MessageCenter::SendMessage(MessageID::UPDATE_COIN, Gold.GetValue());
}

void PlayerData::UpgradeFireRateLv(int lv) {
    engine::PrefsBatch batch;  // the level and the shot interval it gives
    FireRateLv.ChangeValue(lv);
    // Must follow the level change, since the interval is computed from the new level.
    SaveShootSpeed();
    MessageCenter::SendMessage(MessageID::UPDATE_FIRERATE_LV, FireRateLv.GetValue());
}

void PlayerData::UpgradeDamageLv(int lv) {
    DamageLv.ChangeValue(lv);
    MessageCenter::SendMessage(MessageID::UPDATE_DAMAGE_LV, DamageLv.GetValue());
}

void PlayerData::SaveShootSpeed() {
    // Level 1 gives 1 / 2 = 0.5 seconds, level 3 gives 0.25.
    ShootSpeed.SetValue(std::clamp(1.0f / static_cast<float>(FireRateLv.GetValue() + 1), 0.0f, 1.0f));
}

bool PlayerData::CanAdUpgrade(EUpgradeGroupType type) const {
    switch (type) {
        // After an advertisement at level 5 this is false until the level id reaches 6.
        case EUpgradeGroupType::FireRate: return CurrentLevelID() > UpgradeLvADFireRate.GetValue();
        case EUpgradeGroupType::Damage: return true;
    }
    return false;
}

void PlayerData::UseAdUpgrade(EUpgradeGroupType type) {
    switch (type) {
        case EUpgradeGroupType::FireRate: UpgradeLvADFireRate.SetValue(CurrentLevelID()); break;
        case EUpgradeGroupType::Damage: UpgradeLvADDamage.SetValue(CurrentLevelID()); break;
    }
}

void PlayerData::ChangeGiftProgress(int lv) { LastGiftOpen.SetValue(lv); }

// The default 0 matches no day of the month, so a new player can see the wheel.
bool PlayerData::CanShowRoulette() const { return ShowRouletteDate.GetValue() != DateTimeText::DayOfMonth(Now()); }

void PlayerData::HasShowRoulette() { ShowRouletteDate.SetValue(DateTimeText::DayOfMonth(Now())); }

std::string PlayerData::ShareKey() const {
    return fmt::format(fmt::runtime(key_share_data), DateTimeText::FormatShortDate(Now()));
}

// The key contains the date, so a new day starts unpaid without a reset.
bool PlayerData::GetShareState() const { return !engine::PlayerPrefs::HasKey(ShareKey()); }

void PlayerData::SetShareState() { engine::PlayerPrefs::SetInt(ShareKey(), 1); }

void PlayerData::InitSignin() {
    SignIn = PrefsString(std::string(key_Signin), SignJD::Fresh(Now()).ToJson());
    // The cached record belongs to the old text; dropping it makes Signin() parse the newly bound
    // one.
    _SigninData.reset();
}

SignJD PlayerData::ReadSignJD() {
    std::string error;
    if (std::optional<SignJD> record = SignJD::FromJson(SignIn.GetValue(), error)) return std::move(*record);
    SignJD fresh = SignJD::Fresh(Now());
    SavedRecord::ReplaceUnreadable(SignIn, error, fresh.ToJson());
    return fresh;
}

SignJD& PlayerData::Signin() {
    if (!_SigninData) _SigninData = ReadSignJD();
    return *_SigninData;
}

const SignJD& PlayerData::SigninData() { return Signin(); }

// Parses the saved text again, so changes to the cached record that are not yet saved are absent.
SignJD PlayerData::GetSkinPackJD() { return ReadSignJD(); }

int PlayerData::GetSignDayIdx() { return static_cast<int>(Signin().CurSignIn.size()); }

bool PlayerData::CanGetSign() { return GetSignDayIdx() < static_cast<int>(Const::SignInCoin.size()); }

bool PlayerData::CanGetSign(DateTime datetime) {
    const std::vector<std::string>& days = Signin().CurSignIn;
    if (days.empty()) return true;
    if (!CanGetSign()) return false;
    if (std::find(days.begin(), days.end(), DateTimeText::FormatShortDate(datetime)) != days.end()) return false;
    const std::optional<DateTime> last = DateTimeText::Parse(days.back());
    if (!last) {
        // A day the record cannot date must not lock the player out of the rest of the rewards.
        engine::Log::Warning("Saved record [{}]: the last sign-in day \"{}\" is not a date; the next day may be claimed",
                             SignIn.PrefsKey(), days.back());
        return true;
    }
    // Catches a clock set back to a day without a claim: with the last claim on the 3rd and the
    // clock at the 2nd, the claim is refused although the 2nd is not in the list.
    return *last < datetime;
}

void PlayerData::GetSignAward(int multip) {
    if (multip < 1) {
        engine::Log::Error("GetSignAward: multiplier {} is below 1; nothing is claimed", multip);
        return;
    }
    const DateTime now = Now();
    // The same rule the sign-in view offers the claim by, so a clock set back cannot claim twice.
    if (!CanGetSign(now)) {
        if (_links.ShowHint)
            _links.ShowHint(HintAlreadyClaimed);
        else
            engine::Log::Info("Hint: {}", HintAlreadyClaimed);
        return;
    }
    // The day claimed, its coins and the seventh day's item are saved together.
    engine::PrefsBatch batch;
    // Read before the push_back below, which raises it by one; the check above keeps it a valid
    // index into SignInCoin.
    const int day = GetSignDayIdx();
    std::uint32_t skinId = 0;
    if (day == LastSignDay) {
        SkinManager& skins = SkinManager::Instance();
        skinId = skins.IsUnlock(Const::SKINID_SIGN) ? 0 : Const::SKINID_SIGN;
        if (skinId != 0 && Config::ConfigManger::Instance().GetData<Config::ShopData>(skinId)) {
            skins.SetUnlock(skinId);
            // The skin replaces one multiple: 2 leaves one day's coins, 1 leaves none and
            // ChangeCoin is skipped.
            --multip;
        } else {
            // Already owned or not in the shop data: the full coins are paid and no reward view
            // opens.
            skinId = 0;
        }
    }
    const std::int64_t coins = std::int64_t{multip} * Const::SignInCoin[static_cast<std::size_t>(day)];
    Signin().CurSignIn.push_back(DateTimeText::FormatShortDate(now));
    if (coins >= 1) ChangeCoin(static_cast<int>(std::min<std::int64_t>(coins, Const::MAXINT)), false);
    if (skinId != 0) {
        if (_links.ShowReward)
            _links.ShowReward(skinId);
        else
            engine::Log::Info("Reward view not linked; item {} is owned", skinId);
    }
    // Writes the day pushed above, which until now is only in memory; it must run while the batch
    // is still open.
    SaveSignJD();
}

void PlayerData::SaveSignJD() { SignIn.SetValue(Signin().ToJson()); }
