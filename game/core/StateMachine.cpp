/*
 * Keeps a name-to-state map and moves between its states. The ChangeState overloads,
 * SetCurrentState and RevertToPreviousState all end in the pointer overload, so they share its
 * null check and its Exit-then-OnLoad order. The global state is set apart from these transitions
 * and is updated before the current one.
 */
#include "game/core/StateMachine.h"

#include "engine/core/Log.h"

namespace Assets::Script::Common::StateMachine {

namespace {
void LogMissingState() { engine::Log::Error("状态不存在"); }
}  // namespace

void StateMachine::Initialize() {
    // References are dropped without calling Exit or Destory on the states.
    _currentState = _previousState = _globalState = nullptr;
    _states.clear();
}

State* StateMachine::AddState(std::string_view statename, State* state) {
    if (!state) {
        LogMissingState();
        return nullptr;
    }
    if (_states.find(statename) == _states.end()) {
        _states.emplace(std::string(statename), state);
        // Runs only for a newly taken name, so adding under the same name again does not repeat
        // Create.
        state->Create();
    }
    return state;
}

State* StateMachine::FindState(std::string_view stateName) const {
    auto it = _states.find(stateName);
    return it == _states.end() ? nullptr : it->second;
}

bool StateMachine::ChangeState(State* newState) {
    if (!newState) {
        LogMissingState();
        return false;
    }
    // The first change has no state to leave, so the previous state stays as it was.
    if (_currentState) {
        _currentState->Exit();
        _previousState = _currentState;
    }
    _currentState = newState;
    _currentState->OnLoad();
    return true;
}

bool StateMachine::ChangeState(std::string_view newStateName) { return ChangeState(FindState(newStateName)); }

bool StateMachine::SetCurrentState(std::string_view stateName) { return ChangeState(stateName); }

// The state being left becomes the previous one, so two reverts in a row lead back to the starting
// state.
bool StateMachine::RevertToPreviousState() { return ChangeState(_previousState); }

void StateMachine::SetGlobalStateState(std::string_view stateName) {
    State* state = FindState(stateName);
    if (!state) return;
    _globalState = state;
    _globalState->OnLoad();
}

void StateMachine::GlobalStateEnter() {
    // Without a global state there is nothing to enter; say so instead of crashing.
    if (!_globalState) {
        LogMissingState();
        return;
    }
    _globalState->OnLoad();
}

void StateMachine::Update() {
    if (_globalState) _globalState->Update();
    if (_currentState) _currentState->Update();
}

}  // namespace Assets::Script::Common::StateMachine
