/*
 * Runs the lobby: it wires the buttons once at initialisation and refreshes what depends on
 * progress at each show. Showing starts the two upgrade groups and a message listener, and closing
 * undoes both, so the two calls must stay paired. The button handlers mostly just open another
 * view by name; only the start button closes this one itself.
 */
#include "game/screens/MenuUI.h"

#include "engine/core/GameObject.h"
#include "game/ads/GameADManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"
#include "game/ui/ViewBinding.h"

namespace {

// An empty node gives null without a message; only a node that exists but lacks the component is
// logged. Callers must therefore accept null.
template <typename T>
T* ComponentOn(engine::GameObject* node) {
    if (!node) return nullptr;
    T* found = node->GetComponent<T>();
    if (!found) engine::Log::Error("View \"MenuUI\": the node \"{}\" lacks the component the view expects", node->name());
    return found;
}

void SetShown(engine::GameObject* node, bool show) {
    if (node) node->SetActive(show);
}

// Switches the whole node that carries the component, so its children go with it.
template <typename T>
void SetShown(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->gameObject()->SetActive(show);
}

}  // namespace

void MenuUI::OnInitialize(engine::Transform* uiRoot) {
    MenuUIBase::OnInitialize(uiRoot);
    // Has to be looked up before BindingBtnEvent, which silently skips an empty reference and
    // would leave the start area dead.
    Btn_ClickStart = ViewBinding::Get<engine::ui::Button>(uiRoot, "ClickStart");
    BindingBtnEvent();
    lvPro = ComponentOn<LevelProgress>(Gobj_Level.Get());
    _fireRateGroup = ComponentOn<UpgradeGroup>(Gobj_FireRate.Get());
    _damageGroup = ComponentOn<UpgradeGroup>(Gobj_Damage.Get());
    if (UpgradeGroup* group = _fireRateGroup.Get()) group->Init();
    if (UpgradeGroup* group = _damageGroup.Get()) group->Init();
}

void MenuUI::BindingBtnEvent() {
    if (UIButton* button = Btn_Shop.Get()) button->onClick.Add(this, &MenuUI::BtnEvnt_Shop);
    if (engine::ui::Button* button = Btn_ClickStart.Get()) button->onClick.Add(this, &MenuUI::BtnEvnt_Start);
    if (UIButton* button = Btn_Roulette.Get()) button->onClick.Add(this, &MenuUI::BtnEvnt_Roulette);
    if (UIButton* button = Btn_Sign.Get()) button->onClick.Add(this, &MenuUI::BtnEvnt_Sign);
    if (UIButton* button = Btn_DouYin.Get()) button->onClick.Add(this, &MenuUI::BtnEvnt_Douyin);
    if (UIButton* button = Btn_Setting.Get()) button->onClick.Add(this, &MenuUI::BtnEvnt_Setting);
    if (UIButton* button = Btn_MoreGame.Get()) button->onClick.Add(this, &MenuUI::BtnEvent_MoreGame);
}

void MenuUI::OnShow(const UIArgs&) {
    UIManager& views = UIManager::Instance();
    // The check keeps a coin bar that is already up from being opened again.
    if (!views.IsTheUIShowing("GameBaseUI")) views.ShowGameUI("GameBaseUI");
    if (UpgradeGroup* group = _fireRateGroup.Get()) group->Show();
    if (UpgradeGroup* group = _damageGroup.Get()) group->Show();
    MessageCenter::AddListener(MessageID::UI_FollowDouYin, Extend::Event::Bind<&MenuUI::ChangeDouyin>(this));
    ShowLevel();
    SetShown(Btn_Sign, PlayerData::Instance().CanGetSign());
    ChangeDouyin();
    // Depends on the saved SceneLevel, whereas ShowLevel prints the LevelID of the level manager.
    // At 1 both upgrades are hidden, at 2 they appear. The groups were given Show above in either
    // case.
    const bool upgrades = PlayerData::Instance().SceneLevel.GetValue() >= 2;
    SetShown(Gobj_FireRate.Get(), upgrades);
    SetShown(Gobj_Damage.Get(), upgrades);
    SetShown(Btn_MoreGame, Kivo::KivoSdk::Instance().HasMoreGame());
}

void MenuUI::OnClose() {
    // Must name the same method and object as the registration in OnShow, or the message would go
    // on reaching a closed view.
    MessageCenter::RemoveListener(MessageID::UI_FollowDouYin, Extend::Event::Bind<&MenuUI::ChangeDouyin>(this));
    if (UpgradeGroup* group = _fireRateGroup.Get()) group->Close();
    if (UpgradeGroup* group = _damageGroup.Get()) group->Close();
    MenuUIBase::OnClose();
}

void MenuUI::ShowLevel() {
    LevelProgress* progress = lvPro.Get();
    if (!progress) return;
    const int level = LevelManager::Instance().LevelID.GetValue();
    progress->SetValue(level);
    // The badges on the level bar read the level being played and the one it leads to.
    progress->SetValue(level, level + 1);
}

// Called at each show and again on UI_FollowDouYin; the button is hidden either way.
void MenuUI::ChangeDouyin() { SetShown(Btn_DouYin, false); }

void MenuUI::BtnEvnt_Shop() { UIManager::Instance().ShowGameUI("ShopUI"); }

// Closes the lobby before opening the award view. The banner is requested only when an ad manager
// exists, so starting a level does not depend on ads.
void MenuUI::BtnEvnt_Start() {
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI("StartGameAwardUI");
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowBanner();
}

void MenuUI::BtnEvnt_Roulette() { UIManager::Instance().ShowGameUI("RouletteUI"); }

void MenuUI::BtnEvnt_Sign() { UIManager::Instance().ShowGameUI("SignInUI"); }

void MenuUI::BtnEvnt_Setting() { UIManager::Instance().ShowGameUI("SettingUI"); }

void MenuUI::BtnEvent_MoreGame() { Kivo::KivoSdk::Instance().OpenMoreGame(); }
