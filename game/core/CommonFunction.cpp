/*
 * Computes damage and hit points from level, position and upgrade levels, shortens large numbers
 * to text, and creates list items with a reset pose. The formulas ask the installed source for the
 * upgrade levels on every call, so nothing here caches them. Column hit points may draw from the
 * shared generator, so after seeding, the order of calls decides which target gets which value.
 */
#include "game/core/CommonFunction.h"
#include "game/core/AssetPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Instantiate.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

using Extend::RandomTool::RandomHelper;

Extend::RandomTool::Random CommonFunction::Random{static_cast<std::uint32_t>(RandomHelper::GetRandomSeed())};

namespace {
// Built on first use, so a source can be installed even while other static objects are still being
// initialised.
CommonFunction::UpgradeLevels& LevelSource() {
    static CommonFunction::UpgradeLevels source;
    return source;
}

// An empty function counts as not installed. Both levels share the one warning flag, so only the
// first missing level read is logged.
int ReadLevel(const std::function<int()>& read, std::string_view name) {
    if (read) return read();
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("CommonFunction: no upgrade level source installed; {} reads as 1", name);
    }
    return 1;
}

// Clamps before the cast, because converting a double outside the int range is undefined
// behaviour.
int TruncateToInt(double value) {
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

struct ShortUnit {
    double from;
    double to;
    double unit;
    std::string_view suffix;
};
// Each range includes `from` and excludes `to`, so at most one unit matches: 1,000,000 is written
// in M, not K.
constexpr std::array<ShortUnit, 3> kShortUnits{{
    {1e4, 1e6, 1e3, "K"},
    {1e6, 1e9, 1e6, "M"},
    {1e9, 1e15, 1e9, "B"},
}};
}  // namespace

// Restarts the shared stream from its beginning, so call it before the first draw that has to be
// reproducible.
void CommonFunction::SetRandomSeed(std::uint32_t seed) {
    Random = Extend::RandomTool::Random(seed);
    // A different stream for the fresh generators, so they do not replay the shared one.
    RandomHelper::UseReproducibleSeeds(seed ^ 0x9E3779B9u);
}

void CommonFunction::SetUpgradeLevels(UpgradeLevels source) { LevelSource() = std::move(source); }

// Level 1 gives 0 and level 5 gives 8.
int CommonFunction::GetDamage() { return 2 * ReadLevel(LevelSource().DamageLv, "DamageLv") - 2; }

// From level 3 a pool grows with columns and upgrades and is split among the zombies. With 9
// columns, DamageLv 2 and FireRateLv 1 the pool is 240 × 2 × 2 = 960; 0.8 of it over 3 zombies is
// 256 each, then scaled by `ratio`.
int CommonFunction::BossHpForRatio(int lv, int sumColumnNum, int BossNumber, float ratio) {
    float base = 0;
    if (lv == 1) {
        base = 200;
    } else if (lv == 2) {
        base = 400;
    } else {
        const long long damageLv = ReadLevel(LevelSource().DamageLv, "DamageLv");
        const long long fireRateLv = ReadLevel(LevelSource().FireRateLv, "FireRateLv");
        // Strong players on long levels pass the 32-bit range here; wrapping would hand the
        // zombies negative hit points, so the product saturates instead.
        const long long a = (static_cast<long long>(sumColumnNum) * 24 + 24) * damageLv * (fireRateLv + 1);
        const auto clamped = static_cast<float>(std::clamp<long long>(a, INT_MIN, INT_MAX));
        // A count of 0 is treated as 1, which avoids dividing by zero.
        base = clamped * 0.8f / static_cast<float>(std::max(BossNumber, 1));
    }
    return TruncateToInt(static_cast<double>(ratio * base));
}

int CommonFunction::GetColumnHp(int lv, int order) {
    if (lv == 1) return 5 * order - 1;
    if (lv == 2) return 6 * order - 2;
    if (lv >= 3 && order == 1) return 10 * lv;
    // Later positions cost one draw, and a low roll gives the flat first-position value. The
    // returns above leave the generator untouched.
    if (Random.Next(0, 100) <= 28) return 10 * lv;
    // For levels 3 to 6 each line meets 10 × lv at position 1. Level 4 gives 40 there and 92 × 3 −
    // 52 = 224 at position 3.
    switch (lv) {
        case 3: return 57 * order - 27;
        case 4: return 92 * order - 52;
        case 5: return 135 * order - 85;
        default: return 366 * order - 306;
    }
}

std::string CommonFunction::NumberCommonSolution(double temp) {
    for (const ShortUnit& u : kShortUnits) {
        if (temp < u.from || temp >= u.to) continue;
        // Whole multiples drop the decimals; other values keep exactly two.
        if (std::fmod(temp, u.unit) == 0) return fmt::format("{}{}", temp / u.unit, u.suffix);
        return fmt::format("{:.2f}{}", temp / u.unit, u.suffix);
    }
    // Reached by values below 10,000, negative ones included, and from 1e15 up.
    return fmt::format("{}", temp);
}

// Draws in whole hundredths and scales back: 0.5 to 1.5 becomes a draw between 50 and 150. An
// empty range returns the rounded `vMin`.
float CommonFunction::NextFloat(Extend::RandomTool::Random& random, float vMin, float vMax) {
    // nearbyint rounds halves to even under the default rounding mode.
    int lo = static_cast<int>(std::nearbyint(vMin * 100.0f));
    const int hi = static_cast<int>(std::floor(vMax * 100.0f));
    if (hi > lo) lo = random.Next(lo, hi);
    return static_cast<float>(lo) * 0.01f;
}

engine::GameObject* CommonFunction::CreateChildObject(engine::GameObject* item, engine::Transform* parent) {
    if (!item || !parent) return nullptr;
    engine::GameObject* child = engine::Instantiate(item, parent);
    ResetChildPose(child);
    return child;
}

engine::GameObject* CommonFunction::CreateChildObject(const std::shared_ptr<engine::Prefab>& item,
                                                      engine::Transform* parent) {
    if (!item || !parent) return nullptr;
    engine::GameObject* child = engine::Instantiate(item, parent);
    ResetChildPose(child);
    return child;
}

// Accepts null, so both overloads can pass on the result of Instantiate unchecked.
void CommonFunction::ResetChildPose(engine::GameObject* child) {
    if (!child) return;
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalScale({1, 1, 1});
    child->transform()->SetLocalRotation(engine::math::Identity());
}

// Every caller gets the same object, so changing it changes all images drawn with it.
const std::shared_ptr<engine::Material>& CommonFunction::MAT_GRAY() {
    static const std::shared_ptr<engine::Material> _MAT_GRAY = std::make_shared<engine::Material>("Gray/MatGray");
    return _MAT_GRAY;
}

std::shared_ptr<engine::Sprite> CommonFunction::GetSprite(std::string_view icon) {
    return engine::Resources::Load<engine::Sprite>(AssetPath("Image/", icon));
}
