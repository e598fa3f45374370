// The base of controls: whether the control responds (its own switch and the canvas groups
// above it), and how it looks in each state — normal, highlighted (pointer over it), pressed,
// disabled — by tinting its target graphic (ColorTint, a short unscaled fade) or by showing
// another sprite on it (SpriteSwap).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerEventData.h"

#include <memory>

namespace engine::ui {

class Graphic;
class Image;

enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    static void Reflect(TypeBuilder<ColorBlock>& type);
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    /// Seconds of unscaled time a change of tint takes.
    float fadeDuration = 0.1f;
};

struct SpriteState {
    static void Reflect(TypeBuilder<SpriteState>& type);
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, disabledSprite;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& type);

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// The graphic the transition acts on; the node's own graphic when not set.
    Ref<Graphic> targetGraphic;

    /// The target graphic as an image, or null.
    [[nodiscard]] Image* image() const;
    /// Enabled, switched on, and no canvas group above says otherwise.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
    [[nodiscard]] bool isPointerDown() const { return pointerDown_; }

    /// A canvas group above changed whether controls respond.
    void OnCanvasGroupChanged();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Shows the current state, with a fade unless `instant`.
    void UpdateState(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    void Tint(const Color& target, bool instant);

    bool interactable_ = true;
    bool pointerInside_ = false, pointerDown_ = false;
    TweenHandle tintTween_;
};

}  // namespace engine::ui
