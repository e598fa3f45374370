// Plays one clip a moment after its node appears (an effect's bang, a pop-up's chime).
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>

namespace engine {
class AudioClip;
class Routine;
}  // namespace engine

class PlaySound final : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> mAudioClip;
    float mdelayTime = 0;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<PlaySound>& type);

private:
    engine::Routine PlayAfterDelay();
};
