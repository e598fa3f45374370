/*
 * Entering GlobalState stamps the current game time, loading InitState opens the loading overlay,
 * and the other two states forward loading to Enter.
 */
#include "game/core/GameStates.h"

#include "engine/core/Time.h"
#include "game/ui/UIManager.h"

namespace Assets::Script::Common::StateMachine {

void GlobalState::Enter() { currentTime = engine::Time::time; }

void InitState::OnLoad() { UIManager::Instance().ShowGameUI("LoadingUI"); }

void MenuState::OnLoad() { Enter(); }

void GameState::OnLoad() { Enter(); }

}  // namespace Assets::Script::Common::StateMachine
