// A small generic state machine: named states, a current, a previous and a global state.
// The machine refers to its states without owning them; whoever registers a state keeps it
// alive at least as long as the machine.
#pragma once

#include "game/core/State.h"

#include <map>
#include <string>
#include <string_view>

namespace Assets::Script::Common::StateMachine {

class StateMachine {
public:
    StateMachine() = default;

    /// Forgets every state and reference.
    void Initialize();
    void Uninitialize() {}

    /// Registers `state` under a new name and calls its Create; a name already taken keeps
    /// its state. Returns `state` either way (a null state is refused with "状态不存在").
    State* AddState(std::string_view statename, State* state);
    /// The state registered under the name, or null.
    [[nodiscard]] State* FindState(std::string_view stateName) const;

    /// Exit on the current state, which becomes the previous one; then OnLoad on the new one.
    /// A null state logs "状态不存在" and changes nothing.
    bool ChangeState(State* newState);
    bool ChangeState(std::string_view newStateName);
    bool SetCurrentState(std::string_view stateName);
    bool RevertToPreviousState();

    /// Makes a registered state the global one and calls its OnLoad; other names are ignored.
    void SetGlobalStateState(std::string_view stateName);
    void GlobalStateEnter();

    /// Update on the global state, then on the current one.
    void Update();

    [[nodiscard]] State* CurrentState() const { return _currentState; }
    [[nodiscard]] State* GlobalState() const { return _globalState; }
    [[nodiscard]] State* PreviousState() const { return _previousState; }

private:
    State* _currentState = nullptr;
    State* _previousState = nullptr;
    State* _globalState = nullptr;
    std::map<std::string, State*, std::less<>> _states;
};

}  // namespace Assets::Script::Common::StateMachine
