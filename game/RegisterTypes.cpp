/*
 * Hands the game's types to the engine by C++ name, one macro call per type. Three kinds go in:
 * components and enums through the ENGINE_ macros, views through UI_REGISTER_CLASS. The calls are
 * grouped by source folder, and inside a folder the enums stand first, then the components, then
 * the views. Each macro names a type directly, so a new one needs both its header in the include
 * list and its line in the matching block. The only state is a flag inside the function that lets
 * the list run a single time per process.
 */
#include "game/RegisterTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "game/ads/GameADManager.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/core/DespawnObject.h"
#include "game/core/DontDestroy.h"
#include "game/core/GamePools.h"
#include "game/core/Main.h"
#include "game/core/PoolMember.h"
#include "game/crowd/BulletUnitBase.h"
#include "game/crowd/Gate.h"
#include "game/crowd/GateGroup.h"
#include "game/crowd/GateRole.h"
#include "game/crowd/HumanoidObj.h"
#include "game/crowd/NormalBullet.h"
#include "game/crowd/RogdollUnit.h"
#include "game/crowd/RoleAnimator.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleCom.h"
#include "game/crowd/RoleState.h"
#include "game/crowd/RoleUnit.h"
#include "game/crowd/WeaponSoundUnit.h"
#include "game/crowd/WeaponUnit.h"
#include "game/enemies/CubeUnit.h"
#include "game/enemies/EnemyColor.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/HPItem.h"
#include "game/enemies/HPManager.h"
#include "game/enemies/RoleTarget.h"
#include "game/enemies/Spinner.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieAnimator.h"
#include "game/level/CameraFollow.h"
#include "game/level/CameraQuaternionTrigger.h"
#include "game/level/ConfettiAnim.h"
#include "game/level/FinishPoint.h"
#include "game/level/ForwardMovement.h"
#include "game/level/GameData.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LoadNavMeshData.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/level/RandomFogColor.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/AgeTip.h"
#include "game/screens/AgeTipUI.h"
#include "game/screens/BestScoreUI.h"
#include "game/screens/BoxItem.h"
#include "game/screens/BoxUI.h"
#include "game/screens/CoinAnim.h"
#include "game/screens/FlyCoinUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/GameSkillItem.h"
#include "game/screens/GameUI.h"
#include "game/screens/GiftOpenUI.h"
#include "game/screens/HidePanel.h"
#include "game/screens/HintItem.h"
#include "game/screens/HintUI.h"
#include "game/screens/LevelProgress.h"
#include "game/screens/LoadingAdUI.h"
#include "game/screens/LoadingUI.h"
#include "game/screens/LotteryItem.h"
#include "game/screens/LotteryRotate.h"
#include "game/screens/MenuUI.h"
#include "game/screens/MoneyEffect.h"
#include "game/screens/MoneyEffectItem.h"
#include "game/screens/PeopleNumUI.h"
#include "game/screens/PrivacyUI.h"
#include "game/screens/RewardUI.h"
#include "game/screens/SettingUI.h"
#include "game/screens/SettlementRotate.h"
#include "game/screens/ShopGroupItem.h"
#include "game/screens/ShopSkinCamera.h"
#include "game/screens/ShopUI.h"
#include "game/screens/SignInItem.h"
#include "game/screens/SignInUI.h"
#include "game/screens/SkinItem.h"
#include "game/screens/StartGameAwardUI.h"
#include "game/screens/UpgradeGroup.h"
#include "game/ui/Empty4Raycast.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/Gradient.h"
#include "game/ui/PageView_Horizontal.h"
#include "game/ui/Random2BtnPos.h"
#include "game/ui/RandomLoadIcon.h"
#include "game/ui/ToogleHelper.h"
#include "game/ui/TweenNumber.h"
#include "game/ui/UIBackKey.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIClickSound.h"
#include "game/ui/UIManager_GetUIClass.h"
#include "game/ui/UIText.h"

namespace game {

// Runs straight down the folder blocks with no branch after the guard, and reports nothing back to
// the caller. Classes such as GameADManager and SoundManager are declared outside namespace game,
// and unqualified lookup from inside the namespace still finds them. A type of the same name
// declared in namespace game would be found first and registered instead.
void RegisterTypes() {
    // A function-local static keeps its value between calls and is already false before the first
    // one. It is a plain bool, so the check and the set below do not keep two threads apart; calls
    // must come from one thread.
    static bool registered = false;
    if (registered) return;
    // Set before the first registration, so a call made while the list is still running also
    // returns at once. Nothing clears the flag again.
    registered = true;

    // ads/
    ENGINE_REGISTER_COMPONENT(GameADManager);
    // audio/
    ENGINE_REGISTER_COMPONENT(PlaySound);
    ENGINE_REGISTER_COMPONENT(SoundManager);
    // core/
    ENGINE_REGISTER_COMPONENT(DespawnObject);
    ENGINE_REGISTER_COMPONENT(DontDestroy);
    ENGINE_REGISTER_COMPONENT(GamePools);
    ENGINE_REGISTER_COMPONENT(Main);
    ENGINE_REGISTER_COMPONENT(PoolMember);
    // crowd/
    ENGINE_REGISTER_ENUM(ECalculateType, Addition, Subtraction, Multiplication, Division, Sum);
    // The enumerators are spelled out by hand after the enum's name, so a value added to RoleState
    // has to be added here too. None, Idle and Die also appear in the EnemyState list below; each
    // list belongs to the enum named first in its own call.
    ENGINE_REGISTER_ENUM(RoleState, None, Idle, Running, IdleFire, Die, Celebrate);
    ENGINE_REGISTER_COMPONENT(BulletUnitBase);
    ENGINE_REGISTER_COMPONENT(Gate);
    ENGINE_REGISTER_COMPONENT(GateGroup);
    ENGINE_REGISTER_COMPONENT(GateRole);
    ENGINE_REGISTER_COMPONENT(HumanoidObj);
    ENGINE_REGISTER_COMPONENT(NormalBullet);
    ENGINE_REGISTER_COMPONENT(RogdollUnit);
    ENGINE_REGISTER_COMPONENT(RoleAnimator);
    ENGINE_REGISTER_COMPONENT(RoleBornManager);
    ENGINE_REGISTER_COMPONENT(RoleCom);
    ENGINE_REGISTER_COMPONENT(RoleUnit);
    ENGINE_REGISTER_COMPONENT(WeaponSoundUnit);
    ENGINE_REGISTER_COMPONENT(WeaponUnit);
    // enemies/
    ENGINE_REGISTER_ENUM(EnemyState, None, Idle, Searching, Die);
    ENGINE_REGISTER_COMPONENT(CubeUnit);
    ENGINE_REGISTER_COMPONENT(EnemyColor);
    ENGINE_REGISTER_COMPONENT(EnemyRoleManager);
    ENGINE_REGISTER_COMPONENT(HPItem);
    ENGINE_REGISTER_COMPONENT(HPManager);
    ENGINE_REGISTER_COMPONENT(RoleTarget);
    ENGINE_REGISTER_COMPONENT(Spinner);
    ENGINE_REGISTER_COMPONENT(Zombie);
    ENGINE_REGISTER_COMPONENT(ZombieAnimator);
    // level/
    ENGINE_REGISTER_ENUM(Status, None, Victory, Fail);
    ENGINE_REGISTER_COMPONENT(CameraFollow);
    ENGINE_REGISTER_COMPONENT(CameraQuaternionTrigger);
    ENGINE_REGISTER_COMPONENT(ConfettiAnim);
    ENGINE_REGISTER_COMPONENT(FinishPoint);
    ENGINE_REGISTER_COMPONENT(ForwardMovement);
    ENGINE_REGISTER_COMPONENT(GameData);
    ENGINE_REGISTER_COMPONENT(LevelController);
    ENGINE_REGISTER_COMPONENT(LevelGenerator);
    ENGINE_REGISTER_COMPONENT(LoadNavMeshData);
    ENGINE_REGISTER_COMPONENT(MoveControl);
    ENGINE_REGISTER_COMPONENT(MoveInput);
    ENGINE_REGISTER_COMPONENT(RandomFogColor);
    // screens/
    ENGINE_REGISTER_ENUM(EUpgradeGroupType, FireRate, Damage);
    ENGINE_REGISTER_COMPONENT(AgeTip);
    ENGINE_REGISTER_COMPONENT(BoxItem);
    ENGINE_REGISTER_COMPONENT(CoinAnim);
    ENGINE_REGISTER_COMPONENT(GameSkillItem);
    ENGINE_REGISTER_COMPONENT(HidePanel);
    ENGINE_REGISTER_COMPONENT(HintItem);
    ENGINE_REGISTER_COMPONENT(LevelProgress);
    ENGINE_REGISTER_COMPONENT(LotteryItem);
    ENGINE_REGISTER_COMPONENT(LotteryRotate);
    ENGINE_REGISTER_COMPONENT(MoneyEffect);
    ENGINE_REGISTER_COMPONENT(MoneyEffectItem);
    // Registered as a component in spite of its UI ending; the view calls further down do not list
    // it.
    ENGINE_REGISTER_COMPONENT(PeopleNumUI);
    ENGINE_REGISTER_COMPONENT(SettlementRotate);
    ENGINE_REGISTER_COMPONENT(ShopGroupItem);
    ENGINE_REGISTER_COMPONENT(ShopSkinCamera);
    ENGINE_REGISTER_COMPONENT(SignInItem);
    ENGINE_REGISTER_COMPONENT(SkinItem);
    ENGINE_REGISTER_COMPONENT(UpgradeGroup);
    // From here to the end of the block the classes are views, which need a macro of their own
    // because the view manager opens them by name.
    UI_REGISTER_CLASS(AgeTipUI);
    UI_REGISTER_CLASS(BestScoreUI);
    UI_REGISTER_CLASS(BoxUI);
    UI_REGISTER_CLASS(FlyCoinUI);
    UI_REGISTER_CLASS(GameOverUI);
    UI_REGISTER_CLASS(GameUI);
    UI_REGISTER_CLASS(GiftOpenUI);
    UI_REGISTER_CLASS(HintUI);
    // GameADManager opens and closes this view by the text in kLoadingView, "LoadingAdUI".
    // Renaming the class means changing that constant as well, or the overlay of rewarded videos
    // no longer matches.
    UI_REGISTER_CLASS(LoadingAdUI);
    UI_REGISTER_CLASS(LoadingUI);
    UI_REGISTER_CLASS(MenuUI);
    UI_REGISTER_CLASS(PrivacyUI);
    UI_REGISTER_CLASS(RewardUI);
    UI_REGISTER_CLASS(SettingUI);
    UI_REGISTER_CLASS(ShopUI);
    UI_REGISTER_CLASS(SignInUI);
    UI_REGISTER_CLASS(StartGameAwardUI);
    // ui/
    ENGINE_REGISTER_COMPONENT(Empty4Raycast);
    ENGINE_REGISTER_COMPONENT(Gradient);
    ENGINE_REGISTER_COMPONENT(PageView_Horizontal);
    ENGINE_REGISTER_COMPONENT(Random2BtnPos);
    ENGINE_REGISTER_COMPONENT(RandomLoadIcon);
    ENGINE_REGISTER_COMPONENT(ToogleHelper);
    ENGINE_REGISTER_COMPONENT(TweenNumber);
    ENGINE_REGISTER_COMPONENT(UIBackKey);
    ENGINE_REGISTER_COMPONENT(UIButton);
    ENGINE_REGISTER_COMPONENT(UIClickSound);
    ENGINE_REGISTER_COMPONENT(UIText);
    // The one view in this block: it is listed here because of its folder, but takes the view
    // macro, not the component macro of the lines above.
    UI_REGISTER_CLASS(GameBaseUI);
}

}  // namespace game
