/*
 * Gives a built road and its scene the colours and tree shape of the level's band. Apply turns the
 * level into a set index through ThemeOf and uses that one index in every colour and scale list,
 * painting the scene's own renderers first and then the trees and posts of each road piece. Valid
 * guards this: when the lists are empty or differ in length, ThemeOf answers -1 and Apply changes
 * nothing.
 */
#include "game/level/LevelScenery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>
#include <string_view>

void LevelScenery::Reflect(engine::TypeBuilder<LevelScenery>& type) {
    type.Field("LevelsPerBand", &LevelScenery::LevelsPerBand)
        .Field("RoadColors", &LevelScenery::RoadColors)
        .Field("EdgeColors", &LevelScenery::EdgeColors)
        .Field("GroundColors", &LevelScenery::GroundColors)
        .Field("SkyColors", &LevelScenery::SkyColors)
        .Field("LeafColors", &LevelScenery::LeafColors)
        .Field("TrunkColors", &LevelScenery::TrunkColors)
        .Field("PostColors", &LevelScenery::PostColors)
        .Field("LeafScales", &LevelScenery::LeafScales)
        .Field("mRoad", &LevelScenery::mRoad)
        .Field("mEdges", &LevelScenery::mEdges)
        .Field("mGround", &LevelScenery::mGround)
        .Field("mCamera", &LevelScenery::mCamera);
}

bool LevelScenery::Valid() const {
    const std::size_t n = RoadColors.size();
    return n > 0 && EdgeColors.size() == n && GroundColors.size() == n && SkyColors.size() == n && LeafColors.size() == n &&
           TrunkColors.size() == n && PostColors.size() == n && LeafScales.size() == n;
}

void LevelScenery::Awake() {
    if (!Valid())
        engine::Log::Error("LevelScenery \"{}\": the colour and scale lists must be equally long and not empty "
                           "(RoadColors has {})",
                           gameObject()->name(), RoadColors.size());
}

int LevelScenery::ThemeOf(int levelId) const {
    if (!Valid()) return -1;
    // With 10 levels per band and 5 sets, level 37 gives 36 / 10 = band 3, while level 57 gives
    // band 5, which wraps to set 0. The lower limits put levels below 1 in the first band and keep
    // the divisor from being zero.
    const int band = std::max(levelId - 1, 0) / std::max(LevelsPerBand, 1);
    return band % static_cast<int>(RoadColors.size());
}

namespace {

void Paint(engine::MeshRenderer* renderer, const engine::Color& color) {
    // Accepts null, so callers can pass the result of a lookup straight in.
    if (renderer && renderer->color() != color) renderer->SetColor(color);
}

// The roadside pieces every segment carries, found by name under its "Detail" node.
void PaintDetail(engine::Transform* detail, const engine::Color& leaf, const engine::Color& trunk, const engine::Color& post,
                 const engine::Vector3& leafScale) {
    for (int i = 0; i < detail->childCount(); ++i) {
        engine::Transform* piece = detail->GetChild(i);
        const std::string_view name = piece->name();
        if (name.starts_with("Tree")) {
            if (engine::Transform* leaves = piece->Find("Leaves")) {
                Paint(leaves->gameObject()->GetComponent<engine::MeshRenderer>(), leaf);
                // For a crown mesh one unit high and centred on its origin, the position set below
                // keeps the underside at 1.15: a y scale of 2 puts the centre at 2.15, a y scale
                // of 4 at 3.15.
                leaves->SetLocalScale(leafScale);
                // The crown sits on the trunk whatever its height.
                leaves->SetLocalPosition({0, 1.4f + leafScale.y / 2 - 0.25f, 0});
            }
            if (engine::Transform* trunkNode = piece->Find("Trunk"))
                Paint(trunkNode->gameObject()->GetComponent<engine::MeshRenderer>(), trunk);
        } else if (name.starts_with("PostTop")) {
            Paint(piece->gameObject()->GetComponent<engine::MeshRenderer>(), post);
        }
    }
}

}  // namespace

void LevelScenery::Apply(int levelId, engine::Transform* road) {
    const int theme = ThemeOf(levelId);
    if (theme < 0) return;
    const auto t = static_cast<std::size_t>(theme);
    _applied = theme;
    Paint(mRoad.Get(), RoadColors[t]);
    for (const engine::Ref<engine::MeshRenderer>& edge : mEdges) Paint(edge.Get(), EdgeColors[t]);
    Paint(mGround.Get(), GroundColors[t]);
    // Fog and camera background share one colour so that the distant road fades into the sky
    // without a visible edge. fogColor is static, so it belongs to no single scene object and
    // stays until it is next set.
    engine::RenderSettings::fogColor = SkyColors[t];
    if (engine::Camera* camera = mCamera.Get()) camera->backgroundColor = SkyColors[t];
    if (!road) return;
    // Walks the pieces present at this moment, so Apply has to run after the segments are placed;
    // pieces without a "Detail" node are passed over.
    for (int i = 0; i < road->childCount(); ++i)
        if (engine::Transform* detail = road->GetChild(i)->Find("Detail"))
            PaintDetail(detail, LeafColors[t], TrunkColors[t], PostColors[t], LeafScales[t]);
}
