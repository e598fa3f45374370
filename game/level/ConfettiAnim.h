// The celebration of a result: the confetti of a win or a loss and one random emoji.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "game/level/LevelController.h"

#include <vector>

class ConfettiAnim : public engine::Component {
public:
    engine::Ref<engine::GameObject> ConfettiAnimSuccess;
    engine::Ref<engine::GameObject> ConfettiAnimLost;
    std::vector<engine::Ref<engine::GameObject>> SuccessEmojis;
    std::vector<engine::Ref<engine::GameObject>> LostEmojis;

    static void Reflect(engine::TypeBuilder<ConfettiAnim>& type);

    void PlayConfettiAnim(Status s);
};
