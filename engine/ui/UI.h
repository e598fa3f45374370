// The UI toolkit: canvases drawn over the 3D scene (through the UI camera), rectangles laid out
// by anchors, images, texts, buttons, toggles, scroll views, canvas groups, layout groups, a
// small animator for authored UI animation, the event system that turns the first touch into
// pointer events, conversions between screen, world and canvas points, and tweens of UI
// properties. Every component registers its prefab fields, so views are written as prefabs under
// assets/Prefabs/UI/. This folder draws only through the canvas painter seam of engine/render
// and knows nothing of the game.
#pragma once

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITween.h"
