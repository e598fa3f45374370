// The analytics report manager beside the facade. The game sends its analytics through the
// facade's Track, so these reports are accepted and dropped; Initialize only marks the
// manager ready.
#pragma once

#include "game/core/SceneSingleton.h"
#include "game/sdk/SdkTypes.h"

#include <string>
#include <string_view>

namespace Kivo {

class MirtGameSDKManager : public ::SceneSingleton<MirtGameSDKManager> {
public:
    static constexpr std::string_view kClassName = "MirtGameSDKManager";

    void Initialize() override { _isInit = true; }
    [[nodiscard]] bool IsInit() const { return _isInit; }

    void AppointDataReport(const std::string& eventName, const KVItems& items);
    void SendEvent(const std::string& eventName, const KVItems& items);
    void LevelStartReport(int level);
    void LevelEndReport(int level, bool victory);
    void LevelRewardReport(int level, const std::string& reward);
    void ShareReport(const std::string& position);

private:
    bool _isInit = false;
};

}  // namespace Kivo
