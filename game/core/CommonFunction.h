// Shared helpers of the game: the balance formulas (target and zombie hit points, damage), the
// short number text of hit-point labels, the shared random generator with its two-decimal
// draw, and the view helpers (record icons, the grey material, list items). The formulas read
// the upgrade levels through a source the player data installs.
#pragma once

#include "game/core/RandomHelper.h"

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Material;
class Prefab;
class Sprite;
class Transform;
}  // namespace engine

class CommonFunction {
public:
    /// The text configuration tables write for an absent value.
    static constexpr std::string_view ConfigNullStr = "0";

    /// The game's shared generator, seeded from the system at start.
    static Extend::RandomTool::Random Random;

    /// Reseeds the shared generator and makes RandomHelper::GetRandomSeed reproducible, so a
    /// run started with the same seed draws the same levels, targets and zombies.
    static void SetRandomSeed(std::uint32_t seed);

    /// Where the formulas read the player's upgrade levels.
    struct UpgradeLevels {
        std::function<int()> DamageLv;
        std::function<int()> FireRateLv;
    };
    /// Installed once by the player data; until then both levels read as 1 (a fresh save).
    static void SetUpgradeLevels(UpgradeLevels source);

    /// 2 × DamageLv − 2; callers add 2 back before use.
    [[nodiscard]] static int GetDamage();
    /// Hit points of each of the `BossNumber` finish zombies of level `lv`; `loss` selects the
    /// reduced ratio range given after repeated losses. Defined with the boss tables it reads
    /// (game/config/BossHp.cpp), so that this folder needs none of them.
    [[nodiscard]] static int GetBossHp(int lv, int sumColumnNum, int BossNumber, bool loss);
    /// The same for a ratio drawn already.
    [[nodiscard]] static int BossHpForRatio(int lv, int sumColumnNum, int BossNumber, float ratio);
    /// Base hit points of the soldier target at 1-based position `order` on level `lv`.
    [[nodiscard]] static int GetColumnHp(int lv, int order);
    /// Short text of a large number: 15500 → "15.50K", 2000000 → "2M", 9999 → "9999".
    [[nodiscard]] static std::string NumberCommonSolution(double temp);
    /// A value with two decimals between `vMin` and `vMax`; no draw when the range is empty.
    [[nodiscard]] static float NextFloat(Extend::RandomTool::Random& random, float vMin, float vMax);

    /// A new instance of `item` under `parent` at local zero pose and unit scale (a row of a
    /// list view); null when either is missing.
    static engine::GameObject* CreateChildObject(engine::GameObject* item, engine::Transform* parent);
    static engine::GameObject* CreateChildObject(const std::shared_ptr<engine::Prefab>& item, engine::Transform* parent);
    /// The grey material "Gray/MatGray": images drawn with it show in greyscale (a lost cup,
    /// a missed sign-in day). Made on first use and shared.
    [[nodiscard]] static const std::shared_ptr<engine::Material>& MAT_GRAY();
    /// The sprite "Image/{icon}" of a record's icon; null, with an error naming it, when absent.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetSprite(std::string_view icon);

private:
    static void ResetChildPose(engine::GameObject* child);
};
