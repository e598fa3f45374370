// The player's progress: coins, the level reached, the two upgrade levels, gift, box, prize
// wheel and sign-in progress and a few counters. Every value is a saved wrapper, written to the
// preference store the moment it changes; a value that only holds its default is not written.
// The player data also keeps the rules for spending and earning coins, for upgrades (with their
// advertisement variant) and for the seven-day sign-in.
#pragma once

#include "game/config/Const.h"
#include "game/core/DateTimeText.h"
#include "game/core/Singleton.h"
#include "game/persistence/PrefsBool.h"
#include "game/persistence/PrefsFloat.h"
#include "game/persistence/PrefsInt.h"
#include "game/persistence/PrefsString.h"
#include "game/persistence/SignJD.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The two upgrades of the menu.
enum class EUpgradeGroupType : int { FireRate = 0, Damage = 1 };

/// The saved values, one wrapper per key with its default (and, for numbers the game computes
/// with, the range a saved value must lie in). Made anew, reading the store, each time the
/// player data is initialised.
struct PlayerDataValues {
    using PrefsInt = Extend::PlayerPrefsValues::PrefsInt;
    using PrefsFloat = Extend::PlayerPrefsValues::PrefsFloat;
    using PrefsBool = Extend::PlayerPrefsValues::PrefsBool;
    using PrefsString = Extend::PlayerPrefsValues::PrefsString;

    /// The level number reached; also the coins paid per kill and pick-up.
    PrefsInt SceneLevel{"key_SceneLevel", 1, 1, Const::MAXLEVEL_SCENE};
    PrefsInt HighScore{"HighScore", 0, 0, INT_MAX};
    PrefsInt PeopleLv{"PeopleLv", 1};
    PrefsInt IncomeLv{"IncomeLv", 1};
    PrefsInt BigSoldierLv{"BigSoldierLv", 0};
    PrefsInt FireRateLv{"FireRateLv", 1, 1, Const::MAXLEVEL_FIRERATE};
    PrefsInt DamageLv{"DamageLv", 1, 1, Const::MAXLEVEL_DAMAGE};
    PrefsInt UpgradeLvADPeople{"UpgradeLvADPeople", 0};
    PrefsInt UpgradeLvADIncome{"UpgradeLvADIncome", 0};
    PrefsInt UpgradeLvADBigSoldier{"UpgradeLvADBigSoldier", 0};
    /// Level id of the last fire-rate upgrade paid by an advertisement.
    PrefsInt UpgradeLvADFireRate{"UpgradeLvADFireRate", 0, 0, Const::MAXLEVEL_SCENE};
    /// Level id of the last damage upgrade paid by an advertisement.
    PrefsInt UpgradeLvADDamage{"UpgradeLvADFireDamage", 0, 0, Const::MAXLEVEL_SCENE};
    PrefsInt WeaponID{"WeaponID", 0};
    /// Seconds between two shots: 1 / (FireRateLv + 1) in [0, 1]; negative until first computed.
    PrefsFloat ShootSpeed{"ShootSpeed", -1.0f};
    PrefsInt NewUnLockWeapon{"NewUnLockWeapon", -1};
    /// The coin balance, 0 to Const::MAXINT.
    PrefsInt Gold{"Gold", 0, 0, Const::MAXINT};
    /// The sign-in record as JSON text; bound with a fresh record as default by Initialize().
    PrefsString SignIn{"key_Signin", ""};
    /// The level at which the settlement gift was last opened.
    PrefsInt LastGiftOpen{"key_LastGiftOpen", 0, 0, Const::MAXLEVEL_SCENE};
    PrefsBool DouYin{"key_followDouYin", false};
    /// Boxes opened since the last best award.
    PrefsInt OpenBoxCount{"key_OpenBoxCount", 0, 0, INT_MAX};
    /// Best box awards given so far.
    PrefsInt BoxBestCount{"key_BoxBestCount", 0, 0, INT_MAX};
    /// Day of the month (1 to 31) on which the prize wheel was last shown.
    PrefsInt ShowRouletteDate{"ShowRouletteDate", 0, 0, 31};
    PrefsInt PermanentBonus{"PermanentBonus", 0};
    /// "yyyy-MM-dd HH:mm:ss" of the first start; bound and written by Initialize().
    PrefsString OnhookIncome{"OnhookIncome", ""};
    PrefsInt PlayerRank{"PlayerRank", 16000};
    /// Levels lost in a row.
    PrefsInt PlayerLossCount{"PlayerLossCount", 0, 0, INT_MAX};
    /// Whether the player accepted the privacy notice.
    PrefsBool PrivacyState{"PrivacyState", false};
};

class PlayerData : public Singleton<PlayerData>, public PlayerDataValues {
public:
    /// What the player data reaches outside this folder, installed by the game at start-up.
    struct Links {
        /// Today's local date and time; unset: the machine's clock.
        std::function<DateTime()> Now;
        /// The level id of the level manager; unset: SceneLevel.
        std::function<int()> CurrentLevelID;
        /// Shows a short hint to the player; unset: the hint is logged.
        std::function<void(std::string_view)> ShowHint;
        /// Shows the reward view for item `skinId`; unset: logged (the item is owned either way).
        std::function<void(std::uint32_t)> ShowReward;
    };

    /// "key_share_data_{0}": {0} is today's "yyyy-MM-dd"; holds 1 once today's share is paid.
    static constexpr std::string_view key_share_data = "key_share_data_{0}";
    static constexpr std::string_view key_Signin = "key_Signin";

    /// Binds every saved value (re-reading the store). A first start writes only "ShootSpeed"
    /// (computed from the fire-rate level) and "OnhookIncome" (now). Installs the upgrade levels
    /// the balance formulas read.
    void Initialize() override;
    void SetLinks(Links links);

    /// Adds `num` coins (negative spends), keeping the balance in [0, Const::MAXINT]; sends
    /// "UPDATE_COIN" with the new balance unless `needdelay`.
    void ChangeCoin(int num, bool needdelay);
    /// Raises the fire-rate level by `lv`, recomputes ShootSpeed, sends "UPDATE_FIRERATE_LV".
    void UpgradeFireRateLv(int lv);
    /// Raises the damage level by `lv`, sends "UPDATE_DAMAGE_LV".
    void UpgradeDamageLv(int lv);
    /// ShootSpeed := 1 / (FireRateLv + 1), clamped to [0, 1].
    void SaveShootSpeed();
    /// Whether an upgrade may be paid by an advertisement: fire rate once per level id, damage
    /// always.
    [[nodiscard]] bool CanAdUpgrade(EUpgradeGroupType type) const;
    /// Records that an advertisement paid for an upgrade at the current level id.
    void UseAdUpgrade(EUpgradeGroupType type);
    void ChangeGiftProgress(int lv);

    /// Whether the prize wheel has not been shown on today's day of the month.
    [[nodiscard]] bool CanShowRoulette() const;
    void HasShowRoulette();
    /// Whether today's share reward is still to be paid.
    [[nodiscard]] bool GetShareState() const;
    void SetShareState();

    /// The sign-in record, read from "key_Signin" on first use. Unreadable text is logged, kept
    /// under "key_Signin.corrupt" and replaced by a fresh record.
    [[nodiscard]] const SignJD& SigninData();
    /// A copy of the sign-in record as saved.
    [[nodiscard]] SignJD GetSkinPackJD();
    /// Days claimed so far: the index of the next day to claim.
    [[nodiscard]] int GetSignDayIdx();
    /// Whether days remain to be claimed (seven in all).
    [[nodiscard]] bool CanGetSign();
    /// Whether a day can be claimed at `datetime`: days remain, none was claimed on that day and
    /// the last claim lies before it.
    [[nodiscard]] bool CanGetSign(DateTime datetime);
    /// Claims today's reward, `multip` times the day's coins (2 after the advertisement); the
    /// seventh day gives the sign-in skin in place of one multiple. Shows "已领取" when nothing
    /// can be claimed today.
    void GetSignAward(int multip);
    /// Writes the sign-in record to "key_Signin".
    void SaveSignJD();
    /// Today's local date and time as the sign-in rules see it (the installed clock, else the
    /// machine's), so a view can tell what a claim would find.
    [[nodiscard]] DateTime Now() const;

private:
    friend class Singleton<PlayerData>;
    PlayerData();

    void InitSignin();
    [[nodiscard]] int CurrentLevelID() const;
    [[nodiscard]] std::string ShareKey() const;
    SignJD& Signin();
    [[nodiscard]] SignJD ReadSignJD();

    std::optional<SignJD> _SigninData;
    Links _links;
};
