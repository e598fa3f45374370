/*
 * Resolves a channel in two lookups, channel to class name in the bindings and class name to
 * creator in kSdkClasses; a miss in either ends in Fallback. The caller owns the new object, and
 * its OnCreate has not been run here.
 */
#include "game/sdk/SdkFactory.h"

#include "engine/core/Log.h"
#include "game/sdk/DemoSdk.h"
#include "game/sdk/KivoTestSdk.h"

#include <array>

namespace Kivo {

namespace {

struct SdkClass {
    std::string_view fullName;
    std::unique_ptr<BaseSdk> (*create)();
};

template <typename T>
std::unique_ptr<BaseSdk> Make() {
    return std::make_unique<T>();
}

// A class can be created by name only if it has a row here; the array size must grow with the
// rows.
constexpr std::array<SdkClass, 2> kSdkClasses{{
    {"Kivo.KivoTestSdk", &Make<KivoTestSdk>},
    {"Kivo.DemoSdk", &Make<DemoSdk>},
}};

std::unique_ptr<BaseSdk> Fallback(AppChannel channel) {
    engine::Log::Error("未绑定SDK Class Channel:{} 采用默认实现：DemoSdk", AppChannelName(channel));
    return std::make_unique<DemoSdk>();
}

}  // namespace

std::unique_ptr<BaseSdk> CreateSdkByClassName(std::string_view classFullName) {
    for (const SdkClass& sdkClass : kSdkClasses)
        if (sdkClass.fullName == classFullName) return sdkClass.create();
    return nullptr;
}

// With SdkBindings(), Test leads to "Kivo.KivoTestSdk" and a KivoTestSdk; WeChat leads to
// "Kivo.WeChatSdk", which has no creator, so a warning and an error are logged and DemoSdk is
// returned.
std::unique_ptr<BaseSdk> CreateSdkForChannel(AppChannel channel, const SdkBindingTable& bindings) {
    const auto binding = bindings.find(channel);
    if (binding == bindings.end()) return Fallback(channel);
    const std::string& className = binding->second.ClassFullName;
    std::unique_ptr<BaseSdk> sdk = CreateSdkByClassName(className);
    if (!sdk) {
        engine::Log::Warning("[KivoSdk] channel {} is bound to {}, which this build does not contain",
                             AppChannelName(channel), className);
        return Fallback(channel);
    }
    engine::Log::Info("[KivoSdk] building the SDK instance {}", className);
    return sdk;
}

}  // namespace Kivo
