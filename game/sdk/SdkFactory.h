// Creates the SDK implementation of a channel from the class name its table row gives. The
// classes built into this program are listed in SdkFactory.cpp; any other name falls back to
// DemoSdk.
#pragma once

#include "game/sdk/BaseSdk.h"
#include "game/sdk/SdkChannelTable.h"

#include <memory>
#include <string_view>

namespace Kivo {

/// The implementation of that full class name ("Kivo.KivoTestSdk"), or null when this build
/// has none.
[[nodiscard]] std::unique_ptr<BaseSdk> CreateSdkByClassName(std::string_view classFullName);

/// The implementation bound to `channel` in `bindings`; DemoSdk, with an error line, when the
/// channel is not bound or its class is not in this build. Never null.
[[nodiscard]] std::unique_ptr<BaseSdk> CreateSdkForChannel(AppChannel channel, const SdkBindingTable& bindings);

}  // namespace Kivo
