/*
 * Reads the first touch each frame and passes the distance dragged since the last sample, scaled
 * to road units, to the MoveControl beside it. Input needs two flags: OnInit clears the level flag
 * and arms input through the scheduler, and OnStart sets the level flag. OnStop clears both and
 * ends any drag in progress.
 */
#include "game/level/MoveInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/Callback.h"
#include "game/core/Scheduler.h"
#include "game/level/MouseEvent.h"
#include "game/level/MoveControl.h"

void MoveInput::Reflect(engine::TypeBuilder<MoveInput>& type) {
    type.Field("InputRatio", &MoveInput::InputRatio);
}

void MoveInput::Awake() {
    _moveControl = GetComponent<MoveControl>();
    if (!_moveControl) engine::Log::Error("MoveInput on \"{}\": no MoveControl on the same object; steering is off", name());
    _roadWidth = _moveControl ? _moveControl->RoadWidth : _roadWidth;
    _inputRatio = InputRatio;
    // Written as a negation so that NaN is refused too; MoveFactor divides by this value.
    if (!(_inputRatio > 0)) {
        engine::Log::Error("MoveInput on \"{}\": InputRatio must be positive, got {}; using 1", name(), _inputRatio);
        _inputRatio = 1;
    }
}

// Read at every sample, not once: the picture's width changes when the window is resized or
// goes fullscreen, and a drag across the same share of the picture must still steer as far.
float MoveInput::MoveFactor() const {
    const int screenWidth = engine::Input::screenWidth > 0 ? engine::Input::screenWidth : 1;
    // Road 10, ratio 1 and a width of 1000 pixels give 0.01, so a 100-pixel drag moves the anchor
    // by 1.
    return _roadWidth / _inputRatio / static_cast<float>(screenWidth);
}

void MoveInput::OnInit() {
    _isLevelStart = false;
    Scheduler::Instance().AddFrame(1, false, Extend::Event::Bind<&MoveInput::Activate>(this));
}

void MoveInput::Activate() {
    _isActive = true;
}

void MoveInput::OnStart() {
    _isLevelStart = true;
}

void MoveInput::OnStop() {
    _isActive = false;
    _isControl = false;
    _isLevelStart = false;
    _moveDeltaX = 0;
}

void MoveInput::MoveX(float xDelta) {
    if (MoveControl* control = _moveControl.Get()) control->SetMoveDeltaX(xDelta);
}

void MoveInput::Update() {
    if (!_isActive || !_isLevelStart || engine::Time::timeScale <= 0.001f) return;
    if (MouseEvent::IsPointDown()) {
        _isControl = true;
        _mouseDownPos = MouseEvent::Position();
    }
    // Steering needs a press seen while input was live, so a finger already down at level start
    // does nothing.
    if (_isControl && MouseEvent::IsPointMove()) {
        const engine::Vector3 position = MouseEvent::Position();
        _moveDeltaX = (position.x - _mouseDownPos.x) * MoveFactor();
        MoveX(_moveDeltaX);
        _mouseDownPos = position;
    }
    // Comes after the move, so the last stretch of the drag still counts on the frame the touch
    // ends.
    if (MouseEvent::IsPointUp()) _isControl = false;
}

void MoveInput::OnDestroy() {
    // The scheduler must not call Activate on a destroyed object.
    Scheduler::Instance().RemoveFrame(Extend::Event::Bind<&MoveInput::Activate>(this));
}
