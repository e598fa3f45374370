/*
 * Answers requests synchronously: the success callback runs inside the call, so a caller's
 * follow-up code executes before the line after its request. No state is kept and no failure
 * callback is used, so the methods can be called in any order.
 */
#include "game/sdk/KivoTestSdk.h"

#include "game/sdk/KivoSdk.h"

namespace Kivo {

void KivoTestSdk::OnCreate() {
    KivoSdk::Log("[KivoTestSdk] OnCreate...");
    KivoSdk::Log("[KivoTestSdk] OnCreate Done!");
}

void KivoTestSdk::InitSdk(SdkCallback success, SdkFailCallback) {
    KivoSdk::Log("[KivoTestSdk] InitSdk 成功！");
    // Calling an empty std::function throws, hence the test.
    if (success) success();
}

void KivoTestSdk::Login(SdkCallback success, SdkFailCallback) {
    KivoSdk::Log("[KivoTestSdk] Login 成功！");
    if (success) success();
}

void KivoTestSdk::ShowVideo(const std::string&, SdkCallback success, SdkFailCallback) {
    KivoSdk::Log("[KivoTestSdk] ShowVideo 成功！");
    if (success) success();
}

bool KivoTestSdk::HasVideo() {
    KivoSdk::Log("[KivoTestSdk] HasVideo 返回true");
    return true;
}

bool KivoTestSdk::CanShareRecord() {
    KivoSdk::Log("[KivoTestSdk] CanShareRecord 返回true");
    return true;
}

void KivoTestSdk::ShareRecord(SdkCallback success, SdkFailCallback) {
    KivoSdk::Log("[KivoTestSdk] ShareRecord 成功！");
    if (success) success();
}

void KivoTestSdk::ShareApp(std::function<void(bool)> result) {
    KivoSdk::Log("[KivoTestSdk] ShareApp 成功！");
    // The flag is the only way to tell the outcome, as there is no failure callback.
    if (result) result(true);
}

}  // namespace Kivo
