// One skill offered by the skill choice: its icon, what it does, and the toggle that marks it
// as the one to take.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/config/SkillData.h"

class SkillChooseItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SkillChooseItem>& type);

    /// The item now offers `skilldata`: its icon "Image/{0}" and its description.
    void SetValue(const Config::SkillData& skilldata);

    engine::Ref<engine::ui::Toggle> Tog;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> Des;
    Config::SkillData skilData;
};
