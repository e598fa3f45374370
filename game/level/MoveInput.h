// Turns horizontal drags of the first touch into lateral offsets for the steering on the same
// object. Offsets are relative to the previous sample, so the crowd follows the drag distance,
// never the finger's absolute position; paused time and an unstarted level ignore input.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

class MoveControl;

class MoveInput : public engine::Component {
public:
    /// How many screen widths of drag move the anchor across the whole road; must be positive.
    float InputRatio = 1;

    static void Reflect(engine::TypeBuilder<MoveInput>& type);

    /// Level start flag off; input armed on the next tick.
    void OnInit();
    void OnStart();
    void OnStop();
    void MoveX(float xDelta);

    void SetLevelStart(bool started) { _isLevelStart = started; }
    [[nodiscard]] bool IsActive() const { return _isActive; }
    [[nodiscard]] bool IsLevelStart() const { return _isLevelStart; }
    [[nodiscard]] bool IsControl() const { return _isControl; }
    /// Road units per pixel of drag at the picture's current width.
    [[nodiscard]] float MoveFactor() const;
    [[nodiscard]] float MoveDeltaX() const { return _moveDeltaX; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Activate();

    bool _isActive = false;
    float _roadWidth = 10;
    bool _isControl = false;
    engine::Vector3 _mouseDownPos{0, 0, 0};
    float _inputRatio = 1;
    float _moveDeltaX = 0;
    engine::Ref<MoveControl> _moveControl;
    bool _isLevelStart = false;
};
