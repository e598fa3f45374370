// The level-number labels of the menu and the HUD: a title such as "关卡7" and the two badges of
// the current and the next level, with the bar between the badges filled by the share of the
// road the crowd has run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

class LevelProgress : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelProgress>& type);

    static constexpr std::string_view strLevel = "关卡{0}";

    /// The two badges show the current and the next level number.
    void SetValue(int curlv, int nextlv);
    /// The title shows "关卡{0}" with the level number.
    void SetValue(int curlv);

    engine::Ref<engine::ui::Text> textCurLevel;
    engine::Ref<engine::ui::Text> textNextLevel;
    engine::Ref<engine::ui::Text> textLevel;
    /// The bar's fill, drawn horizontally; optional.
    engine::Ref<engine::ui::Image> imgProgress;

    void Update() override;
};
