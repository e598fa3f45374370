/*
 * Drives the damage numbers through the manager and counts them in two ways: the manager's shown
 * and ready totals, and the children of the popup parent. A ready popup stays under the parent as
 * an inactive child, so a growing child count means a new object was made. Tests that need popups
 * to expire run one second of frames between the counts.
 */
#include "EnemiesFixture.h"

#include "game/enemies/HPItem.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace {

using HPManagerTest = EnemiesTest;

TEST_F(HPManagerTest, PopupsRiseFadeAndComeBackForReuse) {
    engine::Transform* hit = engine::GameObject::Create("Hit")->transform();
    hit->SetPosition({1, 2, 30});
    for (int hp : {12, 40, 7}) popups->ShowHP(hp, nullptr, hit);
    ASSERT_EQ(popups->ShownCount(), 3);
    ASSERT_EQ(popupParent->children().size(), 3u);
    // Newest is drawn on top.
    EXPECT_EQ(popupParent->children().back()->gameObject()->GetComponent<HPItem>()->Txt_hp.Get()->text(), "7");
    EXPECT_NEAR(popupParent->children().front()->position().z, 30, 1e-4f);

    // Sixty frames are enough for all three to expire. They are switched off but keep their place
    // under the parent.
    Run(1.0f);
    EXPECT_EQ(popups->ShownCount(), 0);
    EXPECT_EQ(popups->ReadyCount(), 3);
    for (engine::Transform* item : popupParent->children()) EXPECT_FALSE(item->gameObject()->activeSelf());

    popups->ShowHP(99, nullptr, hit);
    EXPECT_EQ(popupParent->children().size(), 3u) << "a ready popup is reused, not a new one made";
    // Three were ready and one went out again, which leaves 3 - 1 = 2.
    EXPECT_EQ(popups->ReadyCount(), 2);
    int shown = 0;
    for (engine::Transform* item : popupParent->children())
        if (item->gameObject()->activeSelf()) {
            ++shown;
            EXPECT_EQ(item->gameObject()->GetComponent<HPItem>()->Txt_hp.Get()->text(), "99");
        }
    EXPECT_EQ(shown, 1);
}

TEST_F(HPManagerTest, DropsNumbersBeyondEightyOnScreen) {
    engine::Transform* hit = engine::GameObject::Create("Hit")->transform();
    // No frame runs between the calls, so no popup can expire and free a place for a later number.
    for (int i = 0; i < 90; ++i) popups->ShowHP(i, nullptr, hit);
    EXPECT_EQ(popups->ShownCount(), HPManager::MAX_SHOWN);
    EXPECT_EQ(popupParent->children().size(), static_cast<size_t>(HPManager::MAX_SHOWN));
}

TEST_F(HPManagerTest, PreparedPopupsWaitHiddenAndAreUsedBeforeAnyNewOne) {
    // Asking for 20 more than the limit shows that preparation is capped as well.
    popups->PrepareItems(HPManager::MAX_SHOWN + 20);
    ASSERT_EQ(popups->ReadyCount(), HPManager::MAX_SHOWN) << "never more than fit on screen";
    ASSERT_EQ(popupParent->children().size(), static_cast<size_t>(HPManager::MAX_SHOWN));
    for (engine::Transform* item : popupParent->children()) EXPECT_FALSE(item->gameObject()->activeSelf());

    engine::Transform* hit = engine::GameObject::Create("Hit")->transform();
    for (int i = 0; i < HPManager::MAX_SHOWN; ++i) popups->ShowHP(i, nullptr, hit);
    EXPECT_EQ(popups->ShownCount(), HPManager::MAX_SHOWN);
    EXPECT_EQ(popups->ReadyCount(), 0);
    EXPECT_EQ(popupParent->children().size(), static_cast<size_t>(HPManager::MAX_SHOWN)) << "no popup was made in play";
    Run(1.0f);
    // A popup handed back twice would push this count above the number of popups that exist.
    EXPECT_EQ(popups->ReadyCount(), HPManager::MAX_SHOWN) << "each came back once";
}

TEST_F(HPManagerTest, MissingTemplateOrParentMakesNothing) {
    EXPECT_EQ(HPManager::CreateItem(nullptr, popupParent), nullptr);
    EXPECT_EQ(HPManager::CreateItem(popups->ObjHP, nullptr), nullptr);
}

}  // namespace
