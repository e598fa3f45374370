#include "game/screens/LoadingUI.h"

#include "game/ui/UIManager_GetUIClass.h"

