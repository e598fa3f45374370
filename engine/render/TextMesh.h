// A text label in the world: the numbers over soldiers, targets, zombies and gates. The text is
// drawn on a quad in the object's xy plane, readable from a camera looking along the object's
// +z (or always facing the camera with `faceCamera`). The renderer rasterises each distinct
// text once and reuses the texture while the text stays the same. Labels are drawn after the
// rest of the scene and over it, like the numbers of a board game: a soldier never hides the
// number of the one behind him.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ActiveList.h"
#include "engine/render/TextAnchor.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <string>
#include <string_view>

namespace engine {

class TextMesh final : public Component {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    /// Copied into the label's own text, whose room is kept (see ui::Text::SetText).
    void SetText(std::string_view text) { text_.assign(text); }

    Color color = Color::White();
    /// Height of one line of text in world units (before the object's scale).
    float characterSize = 0.5f;
    /// Pixel size the text is rasterised at; larger is sharper up close.
    int fontSize = 64;
    bool bold = true;
    /// Which point of the text block sits at the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    /// Turns the label towards the camera every frame instead of using the object's rotation.
    bool faceCamera = false;
    /// A rim of this many pixels (at `fontSize`) in `outlineColor` keeps the text readable on
    /// any ground; 0 for none.
    int outlineWidth = 0;
    Color outlineColor = Color::Black();

    [[nodiscard]] static const ActiveList<TextMesh>& All() { return Registry(); }

    static void Reflect(TypeBuilder<TextMesh>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<TextMesh>& Registry();
    std::string text_;
    int slot_ = -1;
};

}  // namespace engine
