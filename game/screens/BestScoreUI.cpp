#include "game/screens/BestScoreUI.h"

#include "game/ui/UIManager_GetUIClass.h"

