// A text label that can turn grey (an unavailable price, a claimed day) together with its
// outline, and back.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

struct TextColor {
    static void Reflect(engine::TypeBuilder<TextColor>& type);
    engine::Color Normal = engine::Color::White();
    engine::Color Gray{0.5f, 0.5f, 0.5f, 1};
};

class UIText : public engine::ui::Text {
public:
    static void Reflect(engine::TypeBuilder<UIText>& type);

    void Awake() override;

    /// The colour shown when not grey.
    [[nodiscard]] engine::Color colorNormal() const { return _isGray ? _normalColor : color(); }
    void SetColorNormal(engine::Color value);
    /// Grey shows `colorGray`; leaving grey brings back the colour the label had before.
    void SetGray(bool isGray);

    engine::Color colorGray{0.5f, 0.5f, 0.5f, 1};
    TextColor outlineColor;

private:
    bool _hasOutline = false;
    bool _isGray = false;
    engine::Color _normalColor = engine::Color::White();
    engine::Ref<engine::ui::Outline> outLine;
};
