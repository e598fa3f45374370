#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "game/screens/HintData.h"
#include "game/ui/HintManager.h"
#include "game/screens/HintUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// An icon needs two separate hashes. In "A#x#y#B" the first and the last hash enclose "x#y", so
// the inner hash stays in the icon name; in "A#B" the first hash is also the last, so the whole
// text remains the first part.
TEST(HintData, SplitsAtTheFirstAndTheLastHash) {
    struct Case {
        const char* text;
        const char* info;
        const char* icon;
        const char* info2;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"资金不足", "资金不足", "", ""},
        {"A#coin#B", "A", "coin", "B"},
        {"A#coin#", "A", "coin", ""},
        {"A#B", "A#B", "", ""},
        {"A#x#y#B", "A", "x#y", "B"},
        {"##", "", "", ""},
        {"#coin#B", "", "coin", "B"},
    };
    for (const Case& c : cases) {
        const HintData data(c.text);
        EXPECT_EQ(data.info, c.info) << c.text;
        EXPECT_EQ(data.iconName, c.icon) << c.text;
        EXPECT_EQ(data.info2, c.info2) << c.text;
    }
}

class Toasts : public viewtest::ViewFixture {
protected:
    HintUI* View() { return static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI")); }
    // Reads the front of the list, so a toast must be listed when this is called; an ended toast
    // may already have left it.
    HintItem* Newest() { return View()->HintItems().front().Get(); }
};

TEST_F(Toasts, TheFirstToastOpensTheViewAndSitsBelowTheContentCentre) {
    HintManager::Instance().ShowHint("资金不足");
    ASSERT_TRUE(UIManager::Instance().IsTheUIShowing("HintUI"));
    ASSERT_EQ(View()->HintItems().size(), 1u);
    HintItem* item = Newest();
    EXPECT_EQ(item->Txt_info->text(), "资金不足");
    EXPECT_EQ(item->transform()->localPosition(), engine::Vector3(0, -70, 0));
    // The toast starts fully transparent and has faded in completely by 0.15 s.
    EXPECT_FLOAT_EQ(item->Img_BG->color().a, 0);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(item->Img_BG->color().a, 1);
    EXPECT_FLOAT_EQ(item->Txt_info->color().a, 1);

    Seconds(1.9f);  // two seconds on screen, then it fades out rising and goes back for reuse
    EXPECT_TRUE(item->isEnd);
    Seconds(0.35f);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(View()->HintItems().empty());
    // It started at -70, so the fade has carried it up by 200 units.
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 130);
}

TEST_F(Toasts, ANewToastEndsTheOneOnScreenAndReusesIdleEntries) {
    HintManager::Instance().ShowHint("第一条");
    HintItem* first = Newest();
    Seconds(0.5f);
    HintManager::Instance().ShowHint("第二条");
    HintItem* second = Newest();
    EXPECT_NE(first, second);  // the first is still ending
    EXPECT_TRUE(first->isEnd);
    EXPECT_EQ(second->transform()->localPosition(), engine::Vector3(0, -70, 0));
    // A toast pushed out by a newer one leaves the list at once, although its fade is still
    // running.
    ASSERT_EQ(View()->HintItems().size(), 1u);

    // The second toast was raised at 0.5 s. After 1.8 s it is still within its two seconds; 0.3 s
    // later it is 2.1 s old and has ended, but is still fading, which is why the third toast takes
    // the first entry and not this one.
    Seconds(1.8f);
    EXPECT_FALSE(second->isEnd);  // 2 s of its own
    Seconds(0.3f);
    EXPECT_TRUE(second->isEnd);

    HintManager::Instance().ShowHint("第三条");
    EXPECT_EQ(Newest(), first);  // the first finished ending and is reused
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, -70, 0));
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

// Guards against an entry being handed back twice, once by its own fade and once by the toast that
// follows. With the first entry idle twice, the third and fourth toasts would share it, and the
// end of the third would hide the fourth.
TEST_F(Toasts, AToastRaisedWhileTheLastOneFadesOutOnItsOwnGetsAnEntryOfItsOwn) {
    HintManager::Instance().ShowHint("第一条");
    Seconds(2.1f);  // the first has started its fade on its own and is still listed
    HintManager::Instance().ShowHint("第二条");
    Seconds(0.5f);  // the first is back among the idle entries, once
    HintManager::Instance().ShowHint("第三条");
    HintItem* third = Newest();
    Seconds(0.5f);
    HintManager::Instance().ShowHint("第四条");
    HintItem* fourth = Newest();
    EXPECT_NE(fourth, third);  // the third is still ending
    Seconds(1.0f);
    EXPECT_TRUE(fourth->gameObject()->activeSelf());
    EXPECT_EQ(fourth->Txt_info->text(), "第四条");
    EXPECT_FALSE(fourth->isEnd);
}

TEST_F(Toasts, IconsShowOnlyWhenNamedAndASecondTextNeverLingers) {
    HintManager::Instance().ShowHint("获得#coin#100");
    HintItem* item = Newest();
    EXPECT_TRUE(item->Img_ItemIcon->gameObject()->activeSelf());
    EXPECT_EQ(item->Txt_info2->text(), "100");
    EXPECT_LT(item->Txt_info->transform()->localPosition().x, 0);  // shifted left to stay centred

    Seconds(2.5f);  // back among the idle entries
    HintManager::Instance().ShowHint("A#B");
    // The same entry must come back here, otherwise the checks below would not show that the old
    // icon, second text and sideways shift are cleared.
    ASSERT_EQ(Newest(), item);
    EXPECT_EQ(item->Txt_info->text(), "A#B");
    EXPECT_FALSE(item->Img_ItemIcon->gameObject()->activeSelf());
    EXPECT_EQ(item->Txt_info2->text(), "");
    EXPECT_EQ(item->Txt_info->transform()->localPosition().x, 0);
}

TEST_F(Toasts, ToastsLetTapsThrough) {
    HintManager::Instance().ShowHint("资金不足");
    Seconds(0.2f);
    // Positions have to be laid out before the hit test, which asks for the topmost target at the
    // toast's centre.
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(engine::ui::EventSystem::TopmostAt(engine::ui::EventSystem::ScreenCenterOf(
                  *engine::ui::AsRect(Newest()->transform()))),
              nullptr);
}

class Loading : public viewtest::ViewFixture {};

TEST_F(Loading, TheOverlayStaysUpAtLeastOneSecond) {
    struct Case {
        float closeAfter;
        float closedAfterMore;
    };
    // In the first row the close is asked for at 0.3 s, so 0.7 s remain: the overlay still shows
    // at 0.95 s and is gone at 1.05 s. In the second row the second has already passed, so the
    // overlay closes and the callback runs within the CloseLoading call.
    for (const Case c : {Case{0.3f, 0.7f}, Case{1.5f, 0.0f}}) {
        HintManager::Instance().ShowLoading();
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("LoadingUI"));
        Seconds(c.closeAfter);
        int done = 0;
        HintManager::Instance().CloseLoading([&done] { ++done; });
        if (c.closedAfterMore > 0) {
            Seconds(c.closedAfterMore - 0.05f);
            EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("LoadingUI")) << c.closeAfter;
            EXPECT_EQ(done, 0);
            Seconds(0.1f);
        }
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("LoadingUI")) << c.closeAfter;
        EXPECT_EQ(done, 1) << c.closeAfter;
    }
}


TEST_F(Loading, ClosingRunsTheCallbackWhetherOrNotTheOverlayShowsAndWaitsOutAPause) {
    HintManager::Instance().ShowLoading();
    Seconds(1.2f);
    // The overlay is closed behind the manager's back, so CloseLoading finds nothing to close and
    // still has to run the callback at once.
    UIManager::Instance().CloseGameUI("LoadingUI");
    int done = 0;
    HintManager::Instance().CloseLoading([&done] { ++done; });
    EXPECT_EQ(done, 1);

    HintManager::Instance().ShowLoading();
    HintManager::Instance().CloseLoading([&done] { ++done; });
    // The remaining wait follows scaled time, so two seconds of stepping at scale zero neither
    // close the overlay nor run the callback.
    engine::Time::timeScale = 0;
    Seconds(2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("LoadingUI"));
    // The scale is global, so restoring it also matters to later tests.
    engine::Time::timeScale = 1;
    Seconds(1.1f);
    EXPECT_EQ(done, 2);
}

}  // namespace
