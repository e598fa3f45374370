// One damage popup: a number that rises and fades over half a second, then hides and hands
// itself back to the popup manager a frame later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {
class TextMesh;
}

class HPItem : public engine::Component {
public:
    engine::Ref<engine::TextMesh> Txt_hp;
    /// How far the number rises and how long it shows.
    float RiseHeight = 1.2f;
    float Duration = 0.6f;
    engine::Color TextColor{1.0f, 0.92f, 0.25f, 1.0f};

    void SetValue(int hp);
    /// The popup's animation ended.
    void OnStopAnimation();

    void OnEnable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<HPItem>& type);

private:
    void ReturnToManager();
};
