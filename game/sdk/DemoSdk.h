// The fallback implementation for a channel whose own implementation is not in this build: the
// SDK starts and logs in, and everything else keeps the safe defaults, so no advertisement is
// ever available.
#pragma once

#include "game/sdk/BaseSdk.h"

namespace Kivo {

class DemoSdk : public BaseSdk {
public:
    void OnCreate() override {}
    /// Calls `success` before returning.
    void InitSdk(SdkCallback success, SdkFailCallback fail) override;
    /// Calls `success` before returning.
    void Login(SdkCallback success, SdkFailCallback fail) override;
};

}  // namespace Kivo
