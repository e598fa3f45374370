/*
 * Loads weighted start rewards and draws one by walking the weights.
 */
#include "game/config/StartRewardData.h"

#include "game/core/CommonFunction.h"

#include <algorithm>
#include <climits>

namespace Config {

void StartRewardData::ReadFields(Internal::FieldReader& reader) {
    reader.Read("ID", ID);
    reader.ReadAtLeast("Rate", Rate, 0);
}

std::uint32_t StartRewardDataConfig::GetRandom() const {
    const auto& records = GetDataList();
    if (records.empty()) return 1;
    // Summed in 64 bits so that large rates cannot overflow before the cap at INT_MAX.
    long long total = 0;
    for (const StartRewardData* record : records) total += record->Rate;
    int r = CommonFunction::Random.Next(0, static_cast<int>(std::min<long long>(total, INT_MAX)));
    // With rates 50, 30, 20 and r = 60, the first record leaves 10, which is below 30, so the
    // second wins.
    for (const StartRewardData* record : records) {
        if (r < record->Rate) return record->ID;
        r -= record->Rate;
    }
    return records.back()->ID;
}

}  // namespace Config
