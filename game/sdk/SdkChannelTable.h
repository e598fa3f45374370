// Which implementation class serves each channel, whether the channel keeps cloud saves, and its
// short code. The facade looks the configured channel up here at start-up.
#pragma once

#include "game/sdk/SdkTypes.h"

#include <map>
#include <string>

namespace Kivo {

struct SDKBindingItem {
    std::string ClassFullName;
    bool IsSupportCloudArchive = false;
    std::string Abbreviation;
};

using SdkBindingTable = std::map<AppChannel, SDKBindingItem>;

/// The table of every channel the game knows.
[[nodiscard]] const SdkBindingTable& SdkBindings();

/// True for the channels published outside the home market.
[[nodiscard]] bool IsOverseasChannel(AppChannel channel);

}  // namespace Kivo
