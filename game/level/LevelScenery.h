// The look of a level by its difficulty band: levels 1-10, 11-20, … each get their own set of
// colours for the road, its edges, the ground at the finish and the sky, and their own kind of
// roadside trees (round leafy ones, tall pines, low cacti, …), shape and colour. The road
// segments are shared by every band; the set is laid over a built road, so content stays one
// set of pieces. Bands past the last set start again from the first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

class LevelScenery : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelScenery>& type);

    /// Levels per band.
    int LevelsPerBand = 10;
    /// One entry per set, in band order; every list must be as long as `RoadColors`.
    std::vector<engine::Color> RoadColors;
    std::vector<engine::Color> EdgeColors;
    std::vector<engine::Color> GroundColors;
    std::vector<engine::Color> SkyColors;
    std::vector<engine::Color> LeafColors;
    std::vector<engine::Color> TrunkColors;
    std::vector<engine::Color> PostColors;
    /// The leaves' scale: a round crown, a tall narrow pine, a flat bush.
    std::vector<engine::Vector3> LeafScales;

    engine::Ref<engine::MeshRenderer> mRoad;
    std::vector<engine::Ref<engine::MeshRenderer>> mEdges;
    engine::Ref<engine::MeshRenderer> mGround;
    engine::Ref<engine::Camera> mCamera;

    /// Which set level `levelId` wears.
    [[nodiscard]] int ThemeOf(int levelId) const;
    /// Lays the set of level `levelId` over the scene and the road pieces under `road`.
    void Apply(int levelId, engine::Transform* road);
    /// The set applied last; -1 before the first.
    [[nodiscard]] int AppliedTheme() const { return _applied; }

    void Awake() override;

private:
    bool Valid() const;

    int _applied = -1;
};
