// The settlement's multiplier needle. Its swing is an animation authored with the view; every
// frame while it plays, the needle's angle picks the sector under it, one sector per frame at
// most, and the new sector's multiplier is reported. Nothing is random: the player gets the
// multiplier the needle shows when they press, since pausing settles on the sector under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "game/screens/LotteryItem.h"

#include <functional>
#include <string_view>
#include <vector>

class LotteryRotate : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LotteryRotate>& type);

    /// The animator state that swings the needle.
    static constexpr std::string_view SwingState = "Swing";

    /// Shows the needle, swings it again from the start and selects the first sector.
    void Restart();
    /// Holds the needle where it is, first selecting the sector under it.
    void Pause();
    /// Pauses and hides the needle.
    void Close();
    /// Selects sector `index` and reports its multiplier; an index outside the sectors is an
    /// error and changes nothing.
    void SetItem(int index);

    void Update() override;

    [[nodiscard]] int CurIndex() const { return _curIndex; }
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    /// The needle's angle as last read, in [-32, 328).
    [[nodiscard]] float HandleZ() const { return _handleZ; }
    [[nodiscard]] LotteryItem* CurItem() const { return _curItem.Get(); }

    /// Reads the angle in degrees as the selection does: 328 to 360 become -32 to 0.
    [[nodiscard]] static float ReadAngle(float degrees);

    engine::Ref<engine::Transform> _handle;
    engine::Ref<engine::ui::Animator> _tweenAnim;
    /// Ordered from the highest angle (index 0) to the lowest.
    std::vector<engine::Ref<LotteryItem>> _lotteryItems;
    std::function<void(float)> OnMultiChange;

private:
    /// Moves the selection towards the sector under the needle, at most `maxSteps` sectors.
    void FollowHandle(int maxSteps);

    int _curIndex = 0;
    float _handleZ = 0;
    engine::Ref<LotteryItem> _curItem;
    bool _isPlaying = false;
};
