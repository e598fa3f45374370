// Pools of road-segment ids per difficulty. Segment id n of a pool is the resource
// "Prefabs/Level/Easy<n>", "Medium<n>" or "Hard<n>".
#pragma once

#include "game/config/FieldReader.h"
#include "game/config/LevelConfig.h"

#include <vector>

class LevelDiffIDsConfig {
public:
    std::vector<int> mNormal;
    std::vector<int> mMedium;
    std::vector<int> mHigher;

    /// `count` segment ids drawn uniformly, with replacement, from the pool of `type`, each draw
    /// with a freshly seeded generator. An empty pool falls back to mNormal; with that empty
    /// too the ids are 0.
    [[nodiscard]] std::vector<int> GetDIffIDs(LevelDifficulty type, int count) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
