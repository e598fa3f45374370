// The view helpers of CommonFunction and the view, hint and ad managers' bookkeeping.
#include "game/ads/GameADManager.h"
#include "game/core/CommonFunction.h"
#include "game/core/Scheduler.h"
#include "game/ui/HintManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <any>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The application is a member, so gtest builds a new one before each test body and destroys it
// afterwards.
struct ViewTest : ::testing::Test {
    engine::Application app;

    /// A UI root as the boot scene has it.
    void MakeUIRoot() {
        GameObject* root = GameObject::Create("UIRoot");
        for (const char* canvas : {"BottomCanvas", "MiddleCanvas", "TopCanvas"}) GameObject::Create(canvas, root->transform());
        GameObject::Create("UICamera", root->transform())->AddComponent<engine::Camera>();
    }
    /// Runs frames with the scheduler ticked once per frame, as "Main" does.
    void Frames(int count) {
        // Frames go one at a time instead of through a single Advance(count), since the scheduler
        // needs its own tick after every frame: a count of 3 gives three updates, not one.
        for (int i = 0; i < count; ++i) {
            app.Advance(1);
            Scheduler::Instance().Update();
        }
    }
};

}  // namespace

TEST_F(ViewTest, AListItemIsCopiedUnderItsParentAtRestAndNothingIsMadeWithoutAParent) {
    GameObject* list = GameObject::Create("List");
    GameObject* item = GameObject::Create("Item");
    // Position, scale and rotation all start away from rest, so a copy that kept any one of them
    // fails a check below.
    item->transform()->SetLocalPosition({3, 4, 5});
    item->transform()->SetLocalScale({2, 2, 2});
    item->transform()->SetLocalEulerAngles({0, 90, 0});

    // Counted after both objects exist. A copy made without a parent would become a root and raise
    // this number.
    const std::size_t roots = engine::World::Current().Roots().size();
    EXPECT_EQ(CommonFunction::CreateChildObject(item, nullptr), nullptr);
    EXPECT_EQ(CommonFunction::CreateChildObject(static_cast<GameObject*>(nullptr), list->transform()), nullptr);
    EXPECT_EQ(engine::World::Current().Roots().size(), roots);

    GameObject* row = CommonFunction::CreateChildObject(item, list->transform());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform()->parent(), list->transform());
    EXPECT_EQ(row->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(row->transform()->localScale(), engine::Vector3(1, 1, 1));
    // The angle is worked out from a quaternion, so it gets a tolerance where position and scale
    // are compared exactly.
    EXPECT_NEAR(engine::math::EulerAngles(row->transform()->localRotation()).y, 0, 1e-3);
}

TEST_F(ViewTest, TheGreyMaterialIsMadeOnceAndAMissingIconNamesItsPath) {
    EXPECT_EQ(CommonFunction::MAT_GRAY(), CommonFunction::MAT_GRAY());
    EXPECT_EQ(CommonFunction::MAT_GRAY()->name, "Gray/MatGray");
    LogCapture log;
    EXPECT_EQ(CommonFunction::GetSprite("NoSuchIcon"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image/NoSuchIcon"));
}

TEST_F(ViewTest, AMissingUIRootIsAStartUpError) {
    // MakeUIRoot is deliberately not called here, and the capture opens before Initialize so that
    // it sees the error.
    LogCapture log;
    UIManager::Instance().Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/UIRoot"));
    EXPECT_EQ(UIManager::Instance().TopCanvas(), nullptr);
}

