// The base of the states of the generic state machine: every step is empty until a state
// overrides it. Create runs when the state is registered, OnLoad when it becomes current.
#pragma once

namespace Assets::Script::Common::StateMachine {

class State {
public:
    virtual ~State() = default;

    virtual void Create() {}
    virtual void Destory() {}
    virtual void Enter() {}
    virtual void Update() {}
    virtual void Exit() {}
    virtual void OnLoad() {}
};

}  // namespace Assets::Script::Common::StateMachine
