// The concrete states of the top-level machine that `Main` owns. The game's flow itself is
// carried by the level manager, the level controller and the screens; these states only mark
// where a driver of the machine would hook in.
#pragma once

#include "game/core/State.h"

#include <string_view>

namespace Assets::Script::Common::StateMachine {

/// Remembers when it was entered, in scaled game seconds.
class GlobalState : public State {
public:
    static constexpr std::string_view StateName = "GlobalState";

    void Enter() override;

    float currentTime = 0;
};

/// Loading the game: shows the loading overlay.
class InitState : public State {
public:
    static constexpr std::string_view StateName = "InitState";

    void OnLoad() override;
};

class MenuState : public State {
public:
    static constexpr std::string_view StateName = "MenuState";

    void OnLoad() override;
};

class GameState : public State {
public:
    static constexpr std::string_view StateName = "GameState";

    void OnLoad() override;
};

}  // namespace Assets::Script::Common::StateMachine
