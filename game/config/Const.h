// The game's fixed numbers and texts: economy and upgrade limits, sign-in and box awards,
// advertisement positions, resource path patterns ({0} is a name from the data, for
// fmt::format(fmt::runtime(pattern), name)), tags, animation states, timings and sound names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Const {

inline constexpr int MAXINT = 1999999999;  // coin cap and damage upgrade price cap
inline constexpr int MAXLEVEL_FIRERATE = 150;
inline constexpr int MAXLEVEL_SCENE = 999999;  // the highest level number; one more level a day for 2,700 years
inline constexpr int MAXLEVEL_DAMAGE = 2000;
inline constexpr int GameWinCoinNum = 10;   // settlement coins per level number after a win
inline constexpr int GameFailCoinNum = 5;   // … and after a loss
inline constexpr int AdFreeCoin = 500;      // the shop's free coins for an advertisement
inline constexpr std::uint32_t SKINID_SIGN = 202;  // given on the seventh sign-in day
inline constexpr std::uint32_t SKINID_DEFAULT = 201;
inline constexpr std::uint32_t WEAPON_DEFAULT = 101;
inline constexpr float RoleOffsetX = 0.8f;  // spacing of the crowd's row
inline constexpr float RoleOffsetY = 0.5f;  // soldier height above the crowd anchor

inline constexpr std::array<int, 7> SignInCoin{588, 888, 1288, 1588, 2088, 2688, 8888};
inline constexpr std::array<int, 16> Box_Award_Nomal{28, 28, 18, 18, 88, 88, 68, 68, 68, 128, 128, 168, 168, 128, 188, 288};
inline constexpr int Box_AwardBest = 1288;
inline constexpr std::array<int, 3> BoxBestAwardCount{50, 150, 200};  // openings before the 1st, 2nd, later best award

inline constexpr std::string_view TipCoinNotEnough = "资金不足";
inline constexpr std::string_view Str_FullLevel = "已满级";
inline constexpr std::string_view TipSaveFailed = "存档失败，请检查存储空间";

// Rewarded advertisement positions.
inline constexpr std::string_view AD_GAMEOVER = "AD_GAMEOVER";
inline constexpr std::string_view AD_GIFTOPEN = "AD_GIFTOPEN";
inline constexpr std::string_view AD_SHOPSKIN = "AD_SHOPSKIN";
inline constexpr std::string_view AD_COINFREE = "AD_COINFREE";
inline constexpr std::string_view AD_UPGRADEGROUP = "AD_UPGRADEGROUP";
inline constexpr std::string_view AD_ROULETTE = "AD_ROULETTE";
inline constexpr std::string_view AD_SIGNIN = "AD_SIGNIN";
inline constexpr std::string_view AD_STARTREWARD = "AD_STARTREWARD";
inline constexpr std::string_view AD_BOX_ONE = "AD_BOX_ONE";
inline constexpr std::string_view AD_BOX_THREE = "AD_BOX_THREE";
inline constexpr std::string_view AD_ALLSKILL = "AD_ALLSKILL";

namespace Interstitial {
inline constexpr std::string_view GameOver = "interstitial_gameover";
inline constexpr std::string_view OpenGift = "interstitial_opengift";
inline constexpr std::string_view Roulette = "interstitial_roulette";
inline constexpr std::string_view Setting = "interstitial_setting";
inline constexpr std::string_view Shop = "interstitial_shop";
inline constexpr std::string_view Signin = "interstitial_signin";
inline constexpr std::string_view Box = "interstitial_box";
inline constexpr std::string_view Reward = "interstitial_reward";
inline constexpr std::string_view StartGameAward = "interstitial_startgameaward";
}  // namespace Interstitial

namespace Path {
inline constexpr std::string_view Image = "Image/{0}";
inline constexpr std::string_view SkinModelShow = "Prefabs/Role/{0}";
inline constexpr std::string_view WeaponModelShow = "Prefabs/Gun/{0}";
inline constexpr std::string_view ShopModel = "Prefabs/Shop/{0}";
inline constexpr std::string_view Effect = "Prefabs/Effect/{0}";
}  // namespace Path

namespace Tags {
inline constexpr std::string_view Player = "Player";
}  // namespace Tags

namespace AnimtionParametersName {
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Win = "Win";
inline constexpr std::string_view ZombieWalk = "ZombieWalk";
inline constexpr std::string_view ZombieIdle = "ZombieIdle";
inline constexpr std::string_view ZombieDead = "ZombieDead";
}  // namespace AnimtionParametersName

// Seconds of game time.
namespace TimeConfig {
inline constexpr float RoleDieRecycleTime = 3;
inline constexpr float DelayStartIdleFireTime = 2.5f;
inline constexpr float DelayOpenGameOverUITime = 2;
inline constexpr float ZombieDieRecycleTime = 1.5f;
inline constexpr float DoMergeAnimTime = 0.1f;
inline constexpr float DoRotateAnimTime = 0.1f;
}  // namespace TimeConfig

// Sound effects the sound manager loads by name from "Sounds/".
namespace Sound {
inline constexpr std::string_view BtnClick = "ButtonSound";
inline constexpr std::string_view CoinClaim = "CoinClaim";
inline constexpr std::string_view GameWin = "GameWin";
inline constexpr std::string_view Coin_Collect = "Shine Collect";
inline constexpr std::string_view Hit = "hit";
inline constexpr std::array<std::string_view, 5> AllEffectSounds{BtnClick, CoinClaim, GameWin, Coin_Collect, Hit};
}  // namespace Sound

}  // namespace Const
