// The game's view framework: the view manager with its three canvases under "/UIRoot", the
// view-name registry, the view base classes (plain, pop-up, fade) and their show and close
// animations, the coin bar, and the widgets templates put on their nodes (the button with click
// sound and cooldown, the pager, the count-up label and small helpers). Screens in
// game/screens build on this folder; it must not reach into the screens, the level scene or
// the crowd, and it plays sounds only through UISound.
#pragma once

#include "game/ui/EUICanvas.h"
#include "game/ui/Empty4Raycast.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/IUIBase.h"
#include "game/ui/PageView_Horizontal.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/Random2BtnPos.h"
#include "game/ui/RandomLoadIcon.h"
#include "game/ui/ToogleHelper.h"
#include "game/ui/TweenNumber.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIClickSound.h"
#include "game/ui/UIFadeAnim.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"
#include "game/ui/UISound.h"
#include "game/ui/UIText.h"
#include "game/ui/ViewBinding.h"
