// The base of every skill effect: where it starts under the crowd, and the call that sets it
// going once it stands there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

class SkillBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SkillBase>& type);

    /// The local position under the crowd at the start.
    engine::Vector3 mOffset{0, 0, 0};

    virtual void Activation() {}
    /// Makes ahead of play what `uses` activations of the effect will throw or spawn; how many
    /// objects that is.
    virtual int PrepareUses(int /*uses*/) { return 0; }
};
