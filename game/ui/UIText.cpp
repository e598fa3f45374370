/*
 * Switches a label and its outline between normal and grey. SetGray and SetColorNormal share the
 * grey flag and the colour set aside, so a colour change made while grey shows only on leaving it.
 */
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"

void TextColor::Reflect(engine::TypeBuilder<TextColor>& type) {
    type.Field("Normal", &TextColor::Normal).Field("Gray", &TextColor::Gray);
}

void UIText::Reflect(engine::TypeBuilder<UIText>& type) {
    type.Inherit<engine::ui::Text>().Field("colorGray", &UIText::colorGray).Field("outlineColor", &UIText::outlineColor);
}

void UIText::Awake() {
    Text::Awake();
    outLine = GetComponent<engine::ui::Outline>();
    _hasOutline = static_cast<bool>(outLine);
    // Replaces both outline colours with the component's own, so a distinct grey outline has to be
    // set after this.
    if (_hasOutline) outlineColor.Normal = outlineColor.Gray = outLine->effectColor;
}

void UIText::SetColorNormal(engine::Color value) {
    if (_isGray) _normalColor = value;
    else SetColor(value);
}

void UIText::SetGray(bool isGray) {
    // The normal colour is kept aside while grey; the label's own colour then holds the grey.
    if (isGray && !_isGray) _normalColor = color();
    // Reads the old flag, so it must precede the update below.
    SetColor(isGray ? colorGray : _isGray ? _normalColor : color());
    _isGray = isGray;
    if (engine::ui::Outline* outline = outLine.Get()) outline->effectColor = isGray ? outlineColor.Gray : outlineColor.Normal;
}
