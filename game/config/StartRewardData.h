// The start-reward table: the multipliers of the starting number a rewarded advertisement can
// give the crowd before a level. A record's ID is its multiplier.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/config/FieldReader.h"

#include <cstdint>

namespace Config {

class StartRewardData : public ConfigDataBase {
public:
    static constexpr ConfigDataAttribute ConfigData{"StartRewardData"};

    std::uint32_t ID = 0;
    int Rate = 0;  // relative weight, not negative

    [[nodiscard]] std::uint32_t Key() const override { return ID; }
    void ReadFields(Internal::FieldReader& reader);
};

class StartRewardDataConfig : public ConfigBase<StartRewardData> {
public:
    /// The ID of one record drawn with probability Rate / sum of rates (the last record when
    /// every rate is 0). An empty table answers 1, a multiplier that changes nothing.
    [[nodiscard]] std::uint32_t GetRandom() const;
};

}  // namespace Config
