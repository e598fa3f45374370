// Shows one picture drawn at random from a list each time its node is shown (the loading
// screen's picture).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

class RandomLoadIcon : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RandomLoadIcon>& type);

    void OnEnable() override;

    engine::Ref<engine::ui::Image> Img_Icon;
    std::vector<std::shared_ptr<engine::Sprite>> IconSprites;
};
