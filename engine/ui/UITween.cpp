/*
 * Starts tweens on common UI properties and returns their handles. Each function checks its
 * target, then gives the tween a getter for the current value and a setter for each step, so
 * changes go through the component's own setters. A null target logs an error and yields an empty
 * handle, so callers need no check of their own.
 */
#include "engine/ui/UITween.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {
// The function name goes into the log message so that the failing call can be found.
bool Present(const void* target, const char* function) {
    if (target) return true;
    Log::Error("{}: the target is null; nothing is tweened", function);
    return false;
}
}  // namespace

// Only an alpha is given as the goal, but the getter and setter carry the whole colour.
TweenHandle DOFade(Graphic* graphic, float alpha, float duration) {
    if (!Present(graphic, "DOFade")) return {};
    return tween::FadeTo(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, alpha, duration);
}

// Acts on the group's single alpha value and leaves the colours of the graphics alone.
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration) {
    if (!Present(group, "DOFade")) return {};
    return tween::FloatTo(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration);
}

// Animates alpha along with the colour, so running it beside DOFade on one graphic makes both
// write the same property.
TweenHandle DOColor(Graphic* graphic, const Color& to, float duration) {
    if (!Present(graphic, "DOColor")) return {};
    return tween::ColorTo(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, to, duration);
}

TweenHandle DOFillAmount(Image* image, float to, float duration) {
    if (!Present(image, "DOFillAmount")) return {};
    return tween::FloatTo(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to, duration);
}

TweenHandle DOAnchorPos(RectTransform* rect, Vector2 to, float duration) {
    if (!Present(rect, "DOAnchorPos")) return {};
    return tween::Vector2To(
        rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, to,
        duration);
}

// Reads y again at every step instead of keeping the starting value. An x tween and a y tween can
// then run together: if y has moved from 0 to 30, the next x step writes 30 back, not 0.
TweenHandle DOAnchorPosX(RectTransform* rect, float to, float duration) {
    if (!Present(rect, "DOAnchorPosX")) return {};
    return tween::FloatTo(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        },
        to, duration);
}

// The mirror of DOAnchorPosX: x is read afresh at each step. Running either beside DOAnchorPos
// makes them compete, since that one writes both axes.
TweenHandle DOAnchorPosY(RectTransform* rect, float to, float duration) {
    if (!Present(rect, "DOAnchorPosY")) return {};
    return tween::FloatTo(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        to, duration);
}

TweenHandle DOSizeDelta(RectTransform* rect, Vector2 to, float duration) {
    if (!Present(rect, "DOSizeDelta")) return {};
    return tween::Vector2To(
        rect, [rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); }, to, duration);
}

// Drives both axes with one tween; the two functions below use the scroll view's setters for a
// single axis.
TweenHandle DONormalizedPos(ScrollRect* scroll, Vector2 to, float duration) {
    if (!Present(scroll, "DONormalizedPos")) return {};
    return tween::Vector2To(
        scroll, [scroll] { return scroll->normalizedPosition(); },
        [scroll](Vector2 p) { scroll->SetNormalizedPosition(p); }, to, duration);
}

TweenHandle DOHorizontalNormalizedPos(ScrollRect* scroll, float to, float duration) {
    if (!Present(scroll, "DOHorizontalNormalizedPos")) return {};
    return tween::FloatTo(
        scroll, [scroll] { return scroll->horizontalNormalizedPosition(); },
        [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, to, duration);
}

TweenHandle DOVerticalNormalizedPos(ScrollRect* scroll, float to, float duration) {
    if (!Present(scroll, "DOVerticalNormalizedPos")) return {};
    return tween::FloatTo(
        scroll, [scroll] { return scroll->verticalNormalizedPosition(); },
        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, to, duration);
}

}  // namespace engine::ui
