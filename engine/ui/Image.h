// A sprite or a plain colour filling its node's rectangle: stretched (Simple), nine-sliced by the
// sprite's border (Sliced), or partly drawn by a fill amount (Filled: progress bars, the prize
// wheel's sectors, countdown rings). It can keep the sprite's aspect, take the sprite's own size,
// and be drawn in shades of grey (locked items, claimed days). A material, when set, shifts the
// sprite by its "_MainTex" texture offset (the sprite then repeats), for scrolling backdrops.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& type);

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Drawn instead of `sprite` while set (a button's pressed look); not saved in prefabs.
    [[nodiscard]] const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
    /// The sprite that is drawn.
    [[nodiscard]] const Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

    /// "imageType" in prefabs ("type" names the component there).
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// See QuadCommand::fillOrigin for what each value means per method.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Shrinks the drawn sprite inside the rectangle to keep its width-to-height ratio.
    bool preserveAspect = false;
    /// Sliced: canvas units per sprite border pixel.
    float pixelsPerUnitMultiplier = 1;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void SetFillAmount(float value);

    /// Drawn in shades of grey.
    [[nodiscard]] bool grey() const { return grey_; }
    void SetGrey(bool value) { grey_ = value; }

    /// Null draws with no texture offset. Shared: changing the material moves every image drawn
    /// with it.
    [[nodiscard]] const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    /// Gives the rectangle the sprite's size in pixels (one pixel per canvas unit).
    void SetNativeSize();

    void Populate(PaintContext& context) const override;
    [[nodiscard]] float PreferredSize(int axis) const override;

private:
    std::shared_ptr<Sprite> sprite_, overrideSprite_;
    std::shared_ptr<Material> material_;
    float fillAmount_ = 1;
    bool grey_ = false;
};

}  // namespace engine::ui
