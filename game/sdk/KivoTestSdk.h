// The implementation of the test channel: the SDK starts and logs in at once and every
// rewarded video is watched to the end, so every reward of the game can be reached without a
// platform behind it. Interstitials stay unavailable.
#pragma once

#include "game/sdk/BaseSdk.h"

namespace Kivo {

class KivoTestSdk : public BaseSdk {
public:
    void OnCreate() override;
    /// Calls `success` before returning.
    void InitSdk(SdkCallback success, SdkFailCallback fail) override;
    /// Calls `success` before returning.
    void Login(SdkCallback success, SdkFailCallback fail) override;
    /// Calls `success` before returning.
    void ShowVideo(const std::string& sceneName, SdkCallback success, SdkFailCallback fail) override;
    [[nodiscard]] bool HasVideo() override;
    [[nodiscard]] bool CanShareRecord() override;
    void ShareRecord(SdkCallback success, SdkFailCallback fail) override;
    void ShareApp(std::function<void(bool shared)> result) override;
};

}  // namespace Kivo
