/*
 * Drives a text label through an integer tween. Both TweenTo forms store the target in _toNumber
 * before calling Run, which reads it from there.
 */
#include "game/ui/TweenNumber.h"

#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <charconv>
#include <string>

namespace {
// The whole text must be a plain integer: "120" gives 120, while "1,200", "12a" and an empty text
// give 0.
int ReadNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void TweenNumber::Awake() { _numText = GetComponent<engine::ui::Text>(); }

void TweenNumber::TweenTo(int tonumber, float duration, float delay) {
    // The target starts at 0, so a first call with 0 leaves the label as it is.
    if (tonumber == _toNumber) return;
    _toNumber = tonumber;
    engine::ui::Text* label = _numText.Get();
    Run(label ? ReadNumber(label->text()) : 0, duration, delay);
}

void TweenNumber::TweenTo(int fromNumber, int tonumber, float duration, float delay) {
    if (engine::ui::Text* label = _numText.Get()) label->SetText(std::to_string(fromNumber));
    _toNumber = tonumber;
    Run(fromNumber, duration, delay);
}

void TweenNumber::Run(int from, float duration, float delay) {
    // Two counts writing one label would fight; the newest wins.
    _tweener.Kill();
    // The callback holds this reference and checks it on each step, so a label that has gone is
    // skipped.
    engine::Ref<engine::ui::Text> label = _numText;
    _tweener = engine::tween::IntTo(this, from, _toNumber, duration,
                                    [label](int value) {
                                        if (engine::ui::Text* text = label.Get()) text->SetText(std::to_string(value));
                                    })
                   .SetDelay(delay)
                   .SetEase(engine::Ease::Linear);
}
