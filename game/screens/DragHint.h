// The hand over the HUD of the first level that shows how to steer: it sweeps left and right
// under the crowd until the player's first drag, then goes away for good.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"

class DragHint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DragHint>& type);

    /// The hand that sweeps; its anchored x swings about where the view placed it.
    engine::Ref<engine::ui::RectTransform> mHand;
    /// Half the sweep, in canvas units.
    float mSwing = 150;
    /// Seconds for one sweep there and back.
    float mPeriod = 1.4f;
    /// A drag of at least this many screen pixels counts as steering.
    float mDragPixels = 8;

    /// Shows the hand from the middle of its sweep.
    void Show();
    [[nodiscard]] bool Showing() const;

    void Awake() override;
    void Update() override;

private:
    float _baseX = 0;
    float _time = 0;
    float _dragged = 0;
};
