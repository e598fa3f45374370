#include "game/core/GameStates.h"

#include "engine/core/Time.h"

namespace Assets::Script::Common::StateMachine {

void GlobalState::Enter() { currentTime = engine::Time::time; }

void MenuState::OnLoad() { Enter(); }

void GameState::OnLoad() { Enter(); }

}  // namespace Assets::Script::Common::StateMachine
