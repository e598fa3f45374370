/*
 * Fills one skill card and keeps the record behind it, so that the choice screen can later read
 * from the card which skill it offers.
 */
#include "game/screens/SkillChooseItem.h"

#include "engine/resources/TypeRegistry.h"
#include "game/core/CommonFunction.h"

void SkillChooseItem::Reflect(engine::TypeBuilder<SkillChooseItem>& type) {
    type.Field("Tog", &SkillChooseItem::Tog).Field("Icon", &SkillChooseItem::Icon).Field("Des", &SkillChooseItem::Des);
}

void SkillChooseItem::SetValue(const Config::SkillData& skilldata) {
    // Stored by value: the card keeps its own copy of the record, independent of the reference
    // passed in.
    skilData = skilldata;
    if (engine::ui::Image* icon = Icon.Get()) icon->SetSprite(CommonFunction::GetSprite(skilldata.Icon));
    if (engine::ui::Text* des = Des.Get()) des->SetText(skilldata.Des);
}
