/*
 * Supplies road-segment ids for a difficulty: GetDIffIDs settles on one pool, then draws from it
 * `count` times, so an id can repeat. ReadFields fills the three pools.
 */
#include "game/config/LevelDiffIDsConfig.h"

#include "game/core/RandomHelper.h"

#include <fmt/format.h>

std::vector<int> LevelDiffIDsConfig::GetDIffIDs(LevelDifficulty type, int count) const {
    const std::vector<int>* pool = &mNormal;
    if (type == LevelDifficulty::Higher) pool = &mHigher;
    else if (type == LevelDifficulty::Medium) pool = &mMedium;
    if (pool->empty()) pool = &mNormal;

    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        // Filling with 0 keeps the result at `count` entries when there is nothing to draw from.
        if (pool->empty()) {
            ids.push_back(0);
            continue;
        }
        Extend::RandomTool::Random random(static_cast<std::uint32_t>(Extend::RandomTool::RandomHelper::GetRandomSeed()));
        ids.push_back((*pool)[static_cast<std::size_t>(random.Next(0, static_cast<int>(pool->size())))]);
    }
    return ids;
}

void LevelDiffIDsConfig::ReadFields(Config::Internal::FieldReader& reader) {
    const auto readPool = [&reader](std::string_view name, std::vector<int>& pool) {
        // An empty pool is reported without breaking the object, because GetDIffIDs can handle
        // one.
        if (reader.Read(name, pool) && pool.empty()) reader.Complain(fmt::format("{} is empty", name));
    };
    readPool("mNormal", mNormal);
    readPool("mMedium", mMedium);
    readPool("mHigher", mHigher);
}
