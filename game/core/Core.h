// The game's core runtime: the singleton bases every manager is built on, DontDestroy, the
// timer service, the message bus and its message names, callbacks that know their target,
// date-time text, and the small state machine `Main` owns. Everything else in the game may
// depend on this folder; this folder depends only on the engine and must not reach into the
// level, the views or any other game folder, with two exceptions: the game states open their
// views by name through the UI manager (GameStates.cpp), and Main.cpp is the composition root:
// it brings every manager up and connects them, so it may include every folder. scripts/check-includes, run by the tests, keeps the folders from
// including each other in a circle.
#pragma once

#include "game/core/Callback.h"
#include "game/core/DateTimeText.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameStates.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Scheduler.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonComponent.h"
#include "game/core/StateMachine.h"
#include "game/core/TypeName.h"
