// The crowd-size label of the level scene: a world-space number on a node that follows the
// crowd, turned once to face the main camera. It shows the crowd size the level reports when
// the label starts and every size announced by "UPDATE_ROLE_NUMBER" after that.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TypeBuilderFwd.h"

class PeopleNumUI : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PeopleNumUI>& type);

    void Start() override;
    void OnDestroy() override;

    void UpdateValue(int val);

    /// The main camera, taken at start.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::TextMesh> TextNum;
};
