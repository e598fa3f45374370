/*
 * Draws distinct random skills onto the cards and hands the chosen ones to LevelManager.
 * Initialization collects the cards and warms up icons and texts; each showing resets _chosen and
 * draws again. Taking one, taking all and declining all set _chosen before closing, so one showing
 * gives at most one answer. The opening animation stops game time when it completes, and OnClose
 * starts it again.
 */
#include "game/screens/SkillChooseUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelManager.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <string>


namespace {

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
SkillChooseUI* Controller() {
    return dynamic_cast<SkillChooseUI*>(UIManager::Instance().GetUIByName(SkillChooseUI::NAME));
}

}  // namespace

void SkillChooseUI::OnInitialize(engine::Transform* uiRoot) {
    // Gobj_Content and the buttons are bound by the base, so it runs before the click handlers are
    // added and the cards are collected.
    SkillChooseUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    if (engine::GameObject* content = Gobj_Content.Get())
        for (SkillChooseItem* item : content->GetComponentsInChildren<SkillChooseItem>(true)) itemlist.emplace_back(item);
    // The animated panel is found by position, the second child of the root. Reordering the root's
    // children would animate another node; with fewer than two children _animTrans stays empty and
    // the opening animation is skipped.
    if (uiRoot && uiRoot->childCount() > 1) _animTrans = uiRoot->GetChild(1);
    // The view stays loaded, and each item has shown every skill once: offering skills during
    // play then allocates nothing (texts keep their room, the icons stay loaded).
    if (const auto* table = Config::ConfigManger::Instance().GetDataList<Config::SkillData>()) {
        // Room for the whole table is taken once. InitSkill clears and refills the vector, which
        // keeps its capacity, so a table of the same size needs no new memory.
        allskills.reserve(table->size());
        for (const Config::SkillData* skill : *table) {
            _icons.push_back(CommonFunction::GetSprite(skill->Icon));
            for (const engine::Ref<SkillChooseItem>& ref : itemlist)
                if (SkillChooseItem* item = ref.Get()) item->SetValue(*skill);
        }
    }
}

void SkillChooseUI::BindingBtnEvent() {
    if (UIButton* button = Btn_AdGet.Get()) button->onClick.Add(this, &SkillChooseUI::BtnEvnt_AdGet);
    if (UIButton* button = Btn_ChooseOne.Get()) button->onClick.Add(this, &SkillChooseUI::BtnEvnt_ChooseOne);
    if (UIButton* button = Btn_Close.Get()) button->onClick.Add(this, &SkillChooseUI::BtnEvnt_Close);
}

void SkillChooseUI::OnShow(const UIArgs&) {
    // The view is reused between showings, so the answer given last time has to be forgotten
    // before new skills are offered.
    _chosen = false;
    InitSkill();
}

void SkillChooseUI::InitSkill() {
    allskills.clear();
    if (const auto* table = Config::ConfigManger::Instance().GetDataList<Config::SkillData>())
        allskills.assign(table->begin(), table->end());
    // Checked before the draw because each card takes one record out of the pool; a shorter pool
    // would run empty before the last card. An equal number is enough.
    if (allskills.size() < itemlist.size()) {
        engine::Log::Error("{}", TipTooFewSkills);
        // Marks the showing as answered, so neither a button press nor a late advertisement can
        // take the old skills still held by the cards.
        _chosen = true;
        UIManager::Instance().CloseGameUI(NAME);
        return;
    }
    for (const engine::Ref<SkillChooseItem>& ref : itemlist) {
        SkillChooseItem* item = ref.Get();
        if (!item) continue;
        // The index is used directly, so the upper bound must be exclusive. With ten skills and
        // three cards the draws come from 10, then 9, then 8 records.
        const int pick = engine::Random::Range(0, static_cast<int>(allskills.size()));
        item->SetValue(*allskills[static_cast<std::size_t>(pick)]);
        // Removing the drawn record is what keeps two cards from offering the same one. Only the
        // pointer leaves the vector; the table itself is untouched.
        allskills.erase(allskills.begin() + pick);
    }
    // One card is marked from the start, so confirming without touching a toggle still takes a
    // skill.
    if (!itemlist.empty())
        if (SkillChooseItem* first = itemlist.front().Get())
            if (engine::ui::Toggle* toggle = first->Tog.Get()) toggle->SetIsOn(true);
}

void SkillChooseUI::DoShowAnimation() {
    engine::Transform* panel = _animTrans.Get();
    // A choice that closed while opening (too small a table) keeps its close animation.
    if (!panel || UIManager::Instance().IsClosing(NAME)) return;
    // An earlier tween still running on the panel would go on changing the scale this one is about
    // to set.
    engine::tween::Kill(panel);
    panel->SetLocalScale(engine::Vector3(0));
    engine::tween::Scale(panel, engine::Vector3(1), ANIM_TIME).SetEase(engine::Ease::OutBack).OnComplete([] {
        // The choice may have been made during the scale-in: the game then runs on.
        if (UIManager::Instance().IsTheUIShowing(NAME) && !UIManager::Instance().IsClosing(NAME))
            engine::Time::timeScale = 0;
    });
}

// The callback is moved along to ShrinkPanelAway, which takes over the closing; this method does
// not call it itself.
void SkillChooseUI::DoCloseAnimation(UIAction callback) {
    ShrinkPanelAway(_animTrans.Get(), ANIM_TIME, std::move(callback));
}

// Undoes the pause set at the end of the scale-in. If the view closes before the pause, time is
// simply set to 1 again.
void SkillChooseUI::OnClose() { engine::Time::timeScale = 1; }

void SkillChooseUI::BtnEvnt_ChooseOne() {
    if (_chosen) return;
    _chosen = true;
    // Stops at the first card whose toggle is on, so one skill at most is taken. If no toggle is
    // on, the view closes without giving any.
    for (const engine::Ref<SkillChooseItem>& ref : itemlist) {
        SkillChooseItem* item = ref.Get();
        engine::ui::Toggle* toggle = item ? item->Tog.Get() : nullptr;
        if (toggle && toggle->isOn()) {
            LevelManager::Instance().SetLevelSkill(item->skilData);
            break;
        }
    }
    UIManager::Instance().CloseGameUI(NAME);
}

void SkillChooseUI::BtnEvnt_AdGet() {
    if (_chosen) return;
    if (GameADManager* ads = GameADManager::Instance())
        ads->PlayAwardVideo(Const::AD_ALLSKILL, [](const std::string&) {
            if (SkillChooseUI* view = Controller()) view->TakeAll();
        });
}

void SkillChooseUI::TakeAll() {
    // Runs from the advertisement's answer, when the view may still exist but be answered or no
    // longer showing; both cases are turned away before a skill is given.
    if (_chosen || !UIManager::Instance().IsTheUIShowing(NAME)) return;
    _chosen = true;
    for (const engine::Ref<SkillChooseItem>& ref : itemlist)
        if (SkillChooseItem* item = ref.Get()) LevelManager::Instance().SetLevelSkill(item->skilData);
    UIManager::Instance().CloseGameUI(NAME);
}

void SkillChooseUI::BtnEvnt_Close() {
    if (_chosen) return;
    _chosen = true;
    UIManager::Instance().CloseGameUI(NAME);
}

bool SkillChooseUI::OnBackKey() { return PressBackButton(Btn_Close.Get()); }
