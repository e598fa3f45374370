// What the SDK defaults report about the machine the game runs on. Nothing here sends anything
// anywhere: the answers come from the operating system.
#pragma once

#include "game/sdk/SdkTypes.h"

#include <string>
#include <string_view>

namespace Kivo::device {

/// The kind of device this build runs on; UnKnown on the desktop.
[[nodiscard]] DeviceType CurrentDeviceType();

/// Whether some network interface other than loopback is up with an address.
[[nodiscard]] bool HasNetworkConnection();

/// An identifier that stays the same for this machine and this game. It is derived from the
/// machine's id with the game's own key, so the machine's id itself never leaves the process.
[[nodiscard]] std::string UniqueIdentifier();

/// The same derivation from a given machine id (empty when the id is empty).
[[nodiscard]] std::string DeriveIdentifier(std::string_view machineId);

/// The desktop's size when the video system runs; 0 x 0 headless.
[[nodiscard]] ScreenSize CurrentScreenSize();

}  // namespace Kivo::device
