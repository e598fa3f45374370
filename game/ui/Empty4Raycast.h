// An invisible click area: a graphic that draws nothing but still takes pointer hits.
#pragma once

#include "engine/ui/Graphic.h"

class Empty4Raycast : public engine::ui::Graphic {
public:
    void Populate(engine::ui::PaintContext& /*context*/) const override {}
};
