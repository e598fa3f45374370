/*
 * Gives the report methods empty bodies: arguments are ignored, nothing is queued, and no call
 * depends on Initialize having run.
 */
#include "game/sdk/MirtGameSDKManager.h"

namespace Kivo {

void MirtGameSDKManager::AppointDataReport(const std::string&, const KVItems&) {}
void MirtGameSDKManager::SendEvent(const std::string&, const KVItems&) {}
void MirtGameSDKManager::LevelStartReport(int) {}
void MirtGameSDKManager::LevelEndReport(int, bool) {}
void MirtGameSDKManager::LevelRewardReport(int, const std::string&) {}
void MirtGameSDKManager::ShareReport(const std::string&) {}

}  // namespace Kivo
