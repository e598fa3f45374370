/*
 * Writes level numbers into whichever labels the view has; an unset label is skipped, so one
 * component serves views with only the title or only the badges.
 */
#include "game/screens/LevelProgress.h"

#include "engine/resources/TypeRegistry.h"

#include <fmt/format.h>

#include <string>

void LevelProgress::Reflect(engine::TypeBuilder<LevelProgress>& type) {
    type.Field("textCurLevel", &LevelProgress::textCurLevel)
        .Field("textNextLevel", &LevelProgress::textNextLevel)
        .Field("textLevel", &LevelProgress::textLevel);
}

void LevelProgress::SetValue(int curlv, int nextlv) {
    if (engine::ui::Text* label = textCurLevel.Get()) label->SetText(std::to_string(curlv));
    if (engine::ui::Text* label = textNextLevel.Get()) label->SetText(std::to_string(nextlv));
}

void LevelProgress::SetValue(int curlv) {
    // The pattern is parsed at run time, so a malformed strLevel would throw here instead of
    // failing to compile.
    if (engine::ui::Text* label = textLevel.Get()) label->SetText(fmt::format(fmt::runtime(strLevel), curlv));
}
