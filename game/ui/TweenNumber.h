// A number label that counts up (or down) to each new value instead of jumping.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

class TweenNumber : public engine::Component {
public:
    void Awake() override;

    /// Counts from the label's number to `tonumber`; asking again for the target already set
    /// changes nothing.
    void TweenTo(int tonumber, float duration, float delay);
    /// Shows `fromNumber` at once and counts from it to `tonumber`, always.
    void TweenTo(int fromNumber, int tonumber, float duration, float delay);

private:
    void Run(int from, float duration, float delay);

    engine::Ref<engine::ui::Text> _numText;
    int _toNumber = 0;
    engine::TweenHandle _tweener;
};
