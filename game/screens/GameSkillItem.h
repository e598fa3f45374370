// One skill slot of the HUD: the icon of a level skill collected on the road. A press spends
// that skill through the level manager and hides the slot until the HUD redraws its slots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "game/config/SkillData.h"
#include "game/ui/UIButton.h"

class GameSkillItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GameSkillItem>& type);

    void Awake() override;
    void OnDestroy() override;

    /// The slot now stands for `skill` and shows its icon "Image/{0}".
    void SetValue(const Config::SkillData& skill);
    void BtnEvnt_Choose();

    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<UIButton> BtnChoose;
    Config::SkillData skillData;
};
