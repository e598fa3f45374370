/*
 * Tests the shop view: its pages, locks, purchases, equipment, preview, videos and layout. The
 * fixture starts the managers over an empty memory save and installs an SDK that refers to its own
 * fields, so a test can decide how videos end and read which interstitials were requested. Most
 * tests set the level and coins, open the shop, press buttons or cells, and compare the view's
 * nodes with the player data and the skins. Levels and extra table records have to be set before
 * Open, because the view reads them when it is built or shown.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/ui/UI.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/ui/HintManager.h"
#include "game/screens/ShopSkinCamera.h"
#include "game/screens/ShopUI.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Config::EShopTogType;
using Config::EShopType;
using engine::GameObject;

const std::string kView = "/UIRoot/MiddleCanvas/ShopUI/";

/// Videos are watched to the end while `watched` is true; every interstitial asked for is noted.
class ShopSdk : public screentest::VideoSdk {
public:
    // Both arguments are fields of the fixture and are kept as references, so a later change to
    // watched takes effect and the noted scenes can be read without reaching into the SDK.
    ShopSdk(const bool& watched, std::vector<std::string>& interstitials) : VideoSdk(watched), interstitials(interstitials) {}
    bool HasInters() override { return true; }
    void ShowInters(const std::string& scene, Kivo::SdkCallback) override { interstitials.push_back(scene); }
    std::vector<std::string>& interstitials;
};

GameObject* Node(const std::string& path) { return screentest::ViewNode(kView, path); }

class Shop : public viewtest::ViewFixture {
protected:
    Shop() {
        Kivo::KivoSdk::Instance().SetSdk(std::make_unique<ShopSdk>(watched, interstitials));
        // Put in place before the player data and the skins are initialized, so that whatever they
        // read from the preferences is an empty save.
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        EXPECT_TRUE(engine::LoadProjectSettings());  // the preview's render layer
        GameObject::Create("Main");
        Config::ConfigManger::Instance().Initialize();
        ScriptConfigManager::Instance().Initialize();
        PlayerData::Instance().Initialize();
        SkinManager::Instance().Initialize();
        LevelManager::Instance().Initialize();
    }
    ~Shop() override {
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    /// Extra special items copied from the first one, before the shop first opens.
    static void AddSpecials(int count, std::uint32_t firstId = 311) {
        auto* table = const_cast<Config::ShopDataConfig*>(Config::ConfigManger::Instance().GetConfig<Config::ShopDataConfig>());
        // Copied by value, so changing the id leaves record 301 alone and the table may move its
        // records while growing.
        Config::ShopData item = *table->GetData(301);
        for (int i = 0; i < count; ++i) {
            item.ID = firstId + static_cast<std::uint32_t>(i);
            table->AddData(item);
        }
    }
    static void SetLevel(int level) { LevelManager::Instance().LevelID.SetValue(level); }
    static void SetCoins(int coins) { PlayerData::Instance().Gold.SetValue(coins); }

    void Open() {
        UIManager::Instance().ShowGameUI("ShopUI");
        Seconds(0.5f);  // the pager has glided to the first page
    }
    void Close() {
        UIManager::Instance().CloseGameUI("ShopUI");
        Seconds(0.5f);
    }
    // The wait lets the press take effect and any animation or cooldown pass. Use Tap instead
    // where a test has to see the moment right after the press.
    void Press(const std::string& node) {
        Tap(kView + node);
        Seconds(0.5f);
    }
    /// Presses a node found by other means (the cells have no unique path).
    void PressNode(GameObject* node) {
        ASSERT_NE(node, nullptr);
        // The layout is brought up to date first, because the tap goes to the node's centre on
        // screen and a stale position could hit a neighbour. The cell must be on the visible page.
        engine::ui::Canvas::ForceUpdateCanvases();
        TapAt(engine::ui::EventSystem::ScreenCenterOf(*engine::ui::AsRect(node->transform())));
        Seconds(0.5f);
    }
    static ShopUI* View() { return static_cast<ShopUI*>(UIManager::Instance().GetUIByName("ShopUI")); }
    static bool Shown(const std::string& node) { return Node(node)->activeInHierarchy(); }
    /// The buttons of the selected item that show, in the order of the view's tree.
    static std::vector<std::string> Buttons() {
        std::vector<std::string> shown;
        for (engine::Transform* button : Node("Content/SkinGroup/Btn")->transform()->children())
            if (button->gameObject()->activeSelf()) shown.push_back(button->gameObject()->name());
        // The description is told by its text component being enabled, not by its node being
        // active, and comes last in the list, so expected lists must put it there too.
        if (Node("Content/SkinGroup/TextDes")->GetComponent<engine::ui::Text>()->enabled()) shown.emplace_back("TextDes");
        return shown;
    }
    /// Active cells per active page.
    static std::vector<int> Pages() {
        std::vector<int> pages;
        for (engine::Transform* page : Node("Content/SkinGroup/ScrollView/Viewport/ContentGroup")->transform()->children()) {
            // Hidden pages and cells stay in the tree, so they are skipped: a count of children
            // alone would include them.
            if (!page->gameObject()->activeSelf()) continue;
            int cells = 0;
            for (engine::Transform* cell : page->Find("Items")->children()) cells += cell->gameObject()->activeSelf() ? 1 : 0;
            pages.push_back(cells);
        }
        return pages;
    }
    static int Dots() {
        int dots = 0;
        for (engine::Transform* dot : Node("Content/SkinGroup/Page/PageParent")->transform()->children())
            dots += dot->gameObject()->activeSelf() ? 1 : 0;
        return dots;
    }
    /// The cell that shows item `id`.
    static GameObject* CellOf(std::uint32_t id) {
        for (SkinItem* cell : Node("Content")->GetComponentsInChildren<SkinItem>())
            if (cell->shopData && cell->shopData->ID == id) return cell->gameObject();
        ADD_FAILURE() << "no cell shows item " << id;
        return nullptr;
    }
    /// Whether a hint on screen reads `text`.
    static bool HintShows(std::string_view text) {
        GameObject* hints = GameObject::Find("/UIRoot/TopCanvas/HintUI");
        if (!hints || !hints->activeInHierarchy()) return false;
        for (engine::ui::Text* label : hints->GetComponentsInChildren<engine::ui::Text>())
            if (label->text().find(text) != std::string::npos) return true;
        return false;
    }
    // The empty string stands for no model, so a comparison with an expected name fails cleanly in
    // that case.
    static std::string Previewed() {
        GameObject* model = ShopSkinCamera::Instance()->ShownModel();
        return model ? model->name() : std::string();
    }

    screentest::SdkDataFolder dataFolder{"shop-test"};
    bool watched = true;
    std::vector<std::string> interstitials;
};

TEST_F(Shop, PagesHoldSixItemsAndDotsShowFromTwoPagesOn) {
    struct Case {
        int specials;
        std::vector<int> pages;
        int dots;
    };
    const Case cases[] = {{6, {6}, 0}, {7, {6, 1}, 2}};
    int specials = 4;
    for (const Case& c : cases) {
        // The game's table has four special items. The first case adds two, 315 and 316, to reach
        // six, and the second adds 317 to reach seven; the offset keeps the new ids from
        // repeating.
        AddSpecials(c.specials - specials, 311 + static_cast<std::uint32_t>(specials));
        specials = c.specials;
        // A new view reads the tables afresh.
        UIManager::Instance().DestoryGameUI("ShopUI");
        Frames(1);
        Open();
        // Switches the tab through the view's own handler, without a tap on the toggle.
        View()->TogEvnt_Special(true);
        Seconds(0.5f);
        EXPECT_EQ(Pages(), c.pages) << c.specials;
        EXPECT_EQ(Dots(), c.dots) << c.specials;
        EXPECT_EQ(View()->PageCount(), static_cast<int>(c.pages.size())) << c.specials;
        Close();
    }
}

TEST_F(Shop, PageArrowsHideAtTheEndsAndRestWhileThePagerMoves) {
    Open();  // nine weapons: two pages
    EXPECT_EQ(View()->CurPage(), 0);
    EXPECT_FALSE(Shown("Content/SkinGroup/BtnLast"));
    ASSERT_TRUE(Shown("Content/SkinGroup/BtnNext"));
    // Tap and not Press, because the arrows must be read while the pager is still moving; after
    // half a second they can be pressed again.
    Tap(kView + "Content/SkinGroup/BtnNext");
    auto interactable = [](const char* button) { return Node(std::string("Content/SkinGroup/") + button)->GetComponent<UIButton>()->interactable(); };
    EXPECT_FALSE(interactable("BtnNext"));
    EXPECT_FALSE(interactable("BtnLast"));
    Seconds(0.5f);
    EXPECT_EQ(View()->CurPage(), 1);
    EXPECT_TRUE(interactable("BtnLast"));
    EXPECT_TRUE(Shown("Content/SkinGroup/BtnLast"));
    EXPECT_FALSE(Shown("Content/SkinGroup/BtnNext"));
    Press("Content/SkinGroup/BtnLast");
    EXPECT_EQ(View()->CurPage(), 0);
    EXPECT_FALSE(Shown("Content/SkinGroup/BtnLast"));
}

TEST_F(Shop, AnItemOpensOnTheLevelAfterItsUnlockLevel) {
    // Item 101: the golden pistol for coins, unlocked by level 2.
    struct Case {
        int level;
        bool locked;
        std::vector<std::string> buttons;
    };
    // The unlock level itself is still locked: at level 2 the description shows, and at level 3
    // the buttons to buy it or to earn coins.
    const Case cases[] = {
        {2, true, {"TextDes"}},
        {3, false, {"BtnBuy", "BtnCoinAD"}},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        Open();
        ASSERT_EQ(View()->CurChooseSkin()->ID, 101u);
        EXPECT_EQ(CellOf(101)->transform()->Find("Lock")->gameObject()->activeSelf(), c.locked) << c.level;
        EXPECT_EQ(Buttons(), c.buttons) << c.level;
        Close();
    }
}

TEST_F(Shop, BuyingForCoinsTakesThePriceAndLeavesTheItemToBeEquipped) {
    SetLevel(3);
    // One coin less than the price of 300, so the refusal is tested right at its limit. Nothing
    // may be taken and the item stays locked.
    SetCoins(299);
    Open();
    Press("Content/SkinGroup/Btn/BtnBuy");
    EXPECT_TRUE(HintShows(Const::TipCoinNotEnough));
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 299);
    EXPECT_FALSE(SkinManager::Instance().IsUnlock(101));

    SetCoins(300);  // exactly the price
    Press("Content/SkinGroup/Btn/BtnBuy");
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 0);
    EXPECT_TRUE(SkinManager::Instance().IsUnlock(101));
    EXPECT_FALSE(SkinManager::Instance().IsEquip(101));
    EXPECT_EQ(Buttons(), std::vector<std::string>{"BtnEquip"});
    EXPECT_EQ(CellOf(101)->GetComponent<engine::ui::Image>()->sprite(), ShopUI::Spr_Unlock);
    EXPECT_EQ(CellOf(101)->transform()->Find("Icon")->GetComponent<engine::ui::Image>()->color(), ShopUI::color_unlock);
    // The neighbour keeps the locked colour, so buying one item must not repaint the others.
    EXPECT_EQ(CellOf(102)->transform()->Find("Icon")->GetComponent<engine::ui::Image>()->color(), ShopUI::color_lock);
}

TEST_F(Shop, EquippingDressesTheItemsNumberAndUnequippingBringsBackTheDefault) {
    SetLevel(3);
    // Unlocked directly, so the test starts at equipping and needs no coins.
    SkinManager::Instance().SetUnlock(101);
    Open();
    Press("Content/SkinGroup/Btn/BtnEquip");
    EXPECT_TRUE(SkinManager::Instance().IsEquip(101));
    // Item 101 dresses number 1, so the weapon is read from that number's skin data.
    EXPECT_EQ(SkinManager::Instance().GetSkinData(1).Model_Weapon, "Gun_GoldPistol");
    EXPECT_EQ(Buttons(), std::vector<std::string>{"BtnUnload"});
    EXPECT_EQ(CellOf(101)->GetComponent<engine::ui::Image>()->sprite(), ShopUI::Spr_Equip);
    // Checks the saved text itself, to show that equipping has reached the store and not just the
    // manager's memory.
    EXPECT_NE(engine::PlayerPrefs::GetString("key_skin", "").find("\"Value\": 101"), std::string::npos);

    Press("Content/SkinGroup/Btn/BtnUnload");
    EXPECT_FALSE(SkinManager::Instance().IsEquip(101));
    EXPECT_EQ(SkinManager::Instance().GetSkinData(1).Model_Weapon, SkinManager::Instance().GetDefaultData(1).Model_Weapon);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"BtnEquip"});
}

TEST_F(Shop, PrizeItemsShowTheirHintUntilWonAndCanBeEquippedAfter) {
    SetLevel(30);
    Open();
    View()->TogEvnt_Skin(true);
    Seconds(0.5f);
    PressNode(CellOf(206));  // the knight: boxes, gifts and the prize wheel only
    EXPECT_EQ(Buttons(), std::vector<std::string>{"TextDes"});
    SkinManager::Instance().SetUnlock(206);  // won in a box while the shop shows
    // No frame runs and nothing is pressed after the unlock, so the open shop has to react to the
    // change itself.
    EXPECT_EQ(Buttons(), std::vector<std::string>{"BtnEquip"});
    Press("Content/SkinGroup/Btn/BtnEquip");
    // The knight's look is read back under number 64, the one this item dresses.
    EXPECT_EQ(SkinManager::Instance().GetSkinData(64).Model_Player, "Role_Knight");
}

TEST_F(Shop, TheSelectionIsFramedAndPreviewedAndASpecialItemShowsItsSoldierOnly) {
    SetLevel(50);
    Open();
    EXPECT_EQ(Previewed(), "Gun_GoldPistol");
    // The frame is a single node that moves to the selected cell, so it is no longer found
    // directly under Content.
    EXPECT_EQ(Node("Content")->transform()->Find("Choose"), nullptr);  // moved under the cell
    GameObject* frame = nullptr;
    for (engine::Transform* child : CellOf(101)->transform()->children())
        if (child->gameObject()->name() == "Choose") frame = child->gameObject();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeSelf());
    // First among the cell's children, ahead of its icon and lock.
    EXPECT_EQ(frame->transform()->GetSiblingIndex(), 0);

    struct Case {
        EShopTogType tab;
        std::uint32_t first;
        const char* model;
    };
    // Weapon comes last because the shop opens on that tab; every press therefore switches to a
    // different one. Each switch selects the first item of the new tab.
    const Case cases[] = {
        {EShopTogType::Skin, 201, "Role_Commando"},
        {EShopTogType::Special, 301, "Role_Santa"},  // Santa and his snow cannon: the soldier alone
        {EShopTogType::Weapon, 101, "Gun_GoldPistol"},
    };
    for (const Case& c : cases) {
        const char* toggle = c.tab == EShopTogType::Skin ? "Skin" : c.tab == EShopTogType::Special ? "Special" : "Weapon";
        Press(std::string("Content/Toggle/") + toggle);
        EXPECT_EQ(View()->CurShopTogType(), c.tab);
        EXPECT_EQ(View()->CurChooseSkin()->ID, c.first);
        EXPECT_EQ(Previewed(), c.model);
        // The separate weapon model exists on the weapon tab alone, which also shows that the one
        // from the tab before was removed.
        EXPECT_EQ(ShopSkinCamera::Instance()->ObjModel_Weapon.Get() != nullptr, c.tab == EShopTogType::Weapon) << toggle;
    }
    PressNode(CellOf(102));
    EXPECT_EQ(View()->CurChooseSkin()->ID, 102u);
    EXPECT_EQ(Previewed(), "Gun_Uzi");
    // The model shown is on the preview's layer, every part of it.
    for (engine::Transform* part : ShopSkinCamera::Instance()->ShownModel()->GetComponentsInChildren<engine::Transform>())
        EXPECT_EQ(part->gameObject()->layer(), ShopSkinCamera::Instance()->layerUI);
}

TEST_F(Shop, VideosGrantTheirRewardOnlyWhenWatchedToTheEnd) {
    SetLevel(10);
    SetCoins(0);
    Open();
    PressNode(CellOf(103));  // the shotgun, free for a video
    ASSERT_EQ(Buttons(), std::vector<std::string>{"BtnBuyAD"});
    // The SDK sees this at once through its reference. Both kinds of reward are tried with a video
    // that is given up: the shotgun stays locked and the coins stay at zero.
    watched = false;
    Press("Content/SkinGroup/Btn/BtnBuyAD");
    Seconds(1);
    EXPECT_FALSE(SkinManager::Instance().IsUnlock(103));
    PressNode(CellOf(102));
    Press("Content/SkinGroup/Btn/BtnCoinAD");
    Seconds(1);
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 0);

    watched = true;
    // Item 102 is still selected from before, so its coin button can be pressed again without
    // choosing the cell anew.
    Press("Content/SkinGroup/Btn/BtnCoinAD");
    Seconds(1);
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), Const::AdFreeCoin);
    EXPECT_EQ(Node("Content/SkinGroup/Btn/BtnCoinAD/TextFreeCoinNum")->GetComponent<engine::ui::Text>()->text(), "+500");
    PressNode(CellOf(103));
    Press("Content/SkinGroup/Btn/BtnBuyAD");
    Seconds(1);
    EXPECT_TRUE(SkinManager::Instance().IsUnlock(103));
    // A video unlocks the item just as coins do, and equipping remains a separate step.
    EXPECT_FALSE(SkinManager::Instance().IsEquip(103));
}

TEST_F(Shop, TheShopStandsInForTheMenuAndReopensOnItsLastTab) {
    UIManager::Instance().ShowGameUI("MenuUI");
    Seconds(0.5f);
    Open();
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    Press("Content/Toggle/Skin");
    // Tap and not Press, so the closing animation can be observed: at 0.1 s the shop still shows,
    // and at 0.3 s it has given way to the menu.
    Tap(kView + "Close");
    Seconds(0.1f);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("ShopUI"));  // the close animation plays
    Seconds(0.2f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("ShopUI"));
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    EXPECT_EQ(interstitials, std::vector<std::string>{std::string(Const::Interstitial::Shop)});

    Open();
    EXPECT_EQ(View()->CurShopTogType(), EShopTogType::Skin);
    EXPECT_TRUE(Node("Content/Toggle/Skin")->GetComponent<engine::ui::Toggle>()->isOn());
    // The tab is remembered, and the selection is its first item.
    EXPECT_EQ(View()->CurChooseSkin()->ID, 201u);
    EXPECT_EQ(engine::ui::AsRect(Node("Content")->transform())->anchoredPosition().y, 0.0f);  // the close's slide is undone
}

TEST_F(Shop, OnAScreenShorterThanItsLayoutTheShopShrinksToFitWithEveryButtonInside) {
    // Set before the shop opens, so the view fits itself to this size when it is shown.
    engine::Input::screenWidth = 1000;
    engine::Input::screenHeight = 1000;
    // At level 3 the first weapon is unlocked but not bought, so the two buttons checked below are
    // on screen.
    SetLevel(3);
    Open();
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_LT(Node("Content")->transform()->localScale().x, 1.0f);
    for (const char* node : {"Close", "Content/Title", "Content/SkinGroup/Btn/BtnBuy", "Content/SkinGroup/Btn/BtnCoinAD",
                             "Content/SkinGroup/BtnNext", "Content/Preview"}) {
        std::array<engine::Vector3, 4> corners{};
        const engine::ui::RectTransform* rect = engine::ui::AsRect(Node(node)->transform());
        rect->GetWorldCorners(corners);
        const engine::Camera* camera = engine::ui::RectTransformUtility::CanvasCamera(*rect);
        // Corners 0 and 2 are the lower left and the upper right, so these two points bound the
        // whole rectangle. Both must lie within 0 to 1000 on each axis.
        const engine::Vector2 low = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const engine::Vector2 high = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        EXPECT_GE(low.x, 0) << node;
        EXPECT_GE(low.y, 0) << node;
        EXPECT_LE(high.x, 1000) << node;
        EXPECT_LE(high.y, 1000) << node;
    }
    // A real press shows that taps still reach the buttons after the layout has shrunk.
    Press("Content/SkinGroup/Btn/BtnCoinAD");
    Seconds(1);
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), Const::AdFreeCoin);
}

TEST_F(Shop, ARecordNamingMissingArtIsReportedAndItsCellStillWorks) {
    auto* table = const_cast<Config::ShopDataConfig*>(Config::ConfigManger::Instance().GetConfig<Config::ShopDataConfig>());
    // A copy of a complete record in which just the icon and the soldier are replaced by names
    // that do not exist. Its weapon stays valid, so the preview still has something to show.
    Config::ShopData broken = *table->GetData(301);
    broken.ID = 399;
    broken.Icon = "Icon_Nowhere";
    broken.Model_Player = "Role_Nowhere";
    table->AddData(broken);
    // Captured from before Open, because the missing art is reported while the shop is being
    // opened.
    engine::LogCapture log;
    SetLevel(50);
    Open();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Shop item 399: the field Icon"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Shop item 399: the field Model_Player"));
    Press("Content/Toggle/Special");
    PressNode(CellOf(399));
    EXPECT_EQ(View()->CurChooseSkin()->ID, 399u);
    EXPECT_EQ(Previewed(), "Gun_SnowCannon");  // what the record has that exists
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"BtnBuy", "BtnCoinAD"}));
    // The intact record shows its soldier again, so the broken one has not disturbed the preview
    // of the others.
    PressNode(CellOf(301));
    EXPECT_EQ(Previewed(), "Role_Santa");
}

}  // namespace
