#include "game/screens/LoadingAdUI.h"

#include "game/ui/UIManager_GetUIClass.h"

