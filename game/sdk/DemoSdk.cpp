/*
 * Answers start-up and login with immediate success, running the callback inside the call and
 * leaving the failure callback unused.
 */
#include "game/sdk/DemoSdk.h"

#include "game/sdk/KivoSdk.h"

namespace Kivo {

void DemoSdk::InitSdk(SdkCallback success, SdkFailCallback) {
    KivoSdk::Log("[DEMO_SDK] InitSdk 直接成功");
    if (success) success();
}

void DemoSdk::Login(SdkCallback success, SdkFailCallback) {
    KivoSdk::Log("[DEMO_SDK] Login 直接成功");
    if (success) success();
}

}  // namespace Kivo
