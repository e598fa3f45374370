/*
 * Checks what happens when the SDK singletons first come into being: whether a switch file turns
 * on developer logging, and how GameSetting and MirtGameSDKManager create or refuse an instance.
 * Files and data folder have to be in place before the first KivoSdk::Instance() call, since the
 * facade looks for the switch while it is created.
 */
#include "SdkFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/sdk/GameSetting.h"
#include "game/sdk/KivoSdk.h"
#include "game/sdk/MirtGameSDKManager.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Kivo;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class DeveloperLogging : public sdktest::SdkFixture {
protected:
    /// The folder of the player's data four levels down inside the test folder.
    void UseDeepDataFolder() {
        // Deep enough that climbing four levels from the data folder still ends inside root, which
        // the fixture deletes.
        dataDir = root / "a" / "b" / "c" / "d" / "data";
        std::filesystem::create_directories(dataDir);
        KivoSdk::SetPersistentDataPath(dataDir);
    }
};

}  // namespace

TEST_F(DeveloperLogging, TheSwitchFileInTheDataFolderTurnsItOn) {
    // Only the file's presence counts; it is left empty.
    std::ofstream(dataDir / "kivosdk_debug.bin") << "";
    LogCapture log;
    KivoSdk::Instance();
    EXPECT_TRUE(KivoSdk::LOG_MODE);
    EXPECT_TRUE(log.Contains("发现kivosdk_debug.bin or kivosdk_debug.txt 开启动态调试模式"));
    // This developer line shows that the switch takes effect before the implementation's OnCreate
    // runs.
    EXPECT_TRUE(log.Contains("[KivoTestSdk] OnCreate..."));
}

TEST_F(DeveloperLogging, NothingOutsideTheDataFolderAndNoFolderOfThatNameTurnsItOn) {
    UseDeepDataFolder();
    // Four steps up from root/a/b/c/d/data lead to root/a, so the file lies in an ancestor of the
    // data folder.
    std::ofstream(dataDir.parent_path().parent_path().parent_path().parent_path() / "kivosdk_debug.bin") << "";
    std::filesystem::create_directory(dataDir / "kivosdk_debug.bin");
    LogCapture log;
    KivoSdk::Instance();
    EXPECT_FALSE(KivoSdk::LOG_MODE);
    EXPECT_FALSE(log.Contains("开启动态调试模式"));
    KivoSdk::Log("hidden line");
    EXPECT_FALSE(log.Contains("hidden line"));
}

TEST_F(DeveloperLogging, WithoutTheSwitchFileTheGameStillRuns) {
    KivoSdk::Instance();
    EXPECT_FALSE(KivoSdk::LOG_MODE);
    app.Advance(2);
    EXPECT_NE(engine::GameObject::Find("KivoSdk"), nullptr);
}

using SdkSingletons = sdktest::SdkFixture;

TEST_F(SdkSingletons, AMissingGameSettingIsCreatedWithAnErrorAndADuplicateRemovesItself) {
    LogCapture log;
    GameSetting* setting = GameSetting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameSettingis nothing"));
    EXPECT_EQ(setting->gameObject()->name(), "GameSetting");
    EXPECT_TRUE(setting->IsAndroid());
    EXPECT_FALSE(setting->isGravityEngine());

    auto* duplicate = engine::GameObject::Create("Other")->AddComponent<GameSetting>();
    // The duplicate is already marked when AddComponent returns; the frame below shows that its
    // removal leaves the first instance registered.
    EXPECT_TRUE(duplicate->IsDestroying());
    app.Advance(1);
    EXPECT_EQ(GameSetting::Instance(), setting);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SdkSingletons, TheReportManagerLivesUnderMainAndOnlyMarksItselfInitialised) {
    // Without a Main object the result is null. That is not remembered: the same call succeeds
    // once Main exists.
    EXPECT_EQ(MirtGameSDKManager::Instance(), nullptr);
    engine::GameObject* main = engine::GameObject::Create("Main");
    MirtGameSDKManager* manager = MirtGameSDKManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform()->parent(), main->transform());
    EXPECT_EQ(manager->gameObject()->name(), "MirtGameSDKManager");
    EXPECT_FALSE(manager->IsInit());
    manager->Initialize();
    EXPECT_TRUE(manager->IsInit());
    EXPECT_EQ(MirtGameSDKManager::Instance(), manager);
}
