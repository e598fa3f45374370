// Tweens of UI properties, built on the engine's setter tweens: fades of images, texts and
// canvas groups, colours, fill amounts, anchored moves, sizes and scroll positions. The
// component passed is the tween's target, so tween::Kill(component) (or its game object)
// stops them and they end quietly when it is destroyed. They chain like any tween:
//     ui::DOFade(image, 0, 0.3f).SetEase(Ease::Linear).OnComplete([this] { ... });
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

/// The graphic's alpha (image or text).
TweenHandle DOFade(Graphic* graphic, float alpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration);
TweenHandle DOColor(Graphic* graphic, const Color& to, float duration);
TweenHandle DOFillAmount(Image* image, float to, float duration);
TweenHandle DOAnchorPos(RectTransform* rect, Vector2 to, float duration);
TweenHandle DOAnchorPosX(RectTransform* rect, float to, float duration);
TweenHandle DOAnchorPosY(RectTransform* rect, float to, float duration);
TweenHandle DOSizeDelta(RectTransform* rect, Vector2 to, float duration);
TweenHandle DONormalizedPos(ScrollRect* scroll, Vector2 to, float duration);
TweenHandle DOHorizontalNormalizedPos(ScrollRect* scroll, float to, float duration);
TweenHandle DOVerticalNormalizedPos(ScrollRect* scroll, float to, float duration);

}  // namespace engine::ui
