#include "game/screens/LevelProgress.h"

#include "engine/resources/TypeRegistry.h"
#include "game/level/LevelController.h"

#include <fmt/format.h>

#include <string>

void LevelProgress::Reflect(engine::TypeBuilder<LevelProgress>& type) {
    type.Field("textCurLevel", &LevelProgress::textCurLevel)
        .Field("textNextLevel", &LevelProgress::textNextLevel)
        .Field("textLevel", &LevelProgress::textLevel)
        .Field("imgProgress", &LevelProgress::imgProgress);
}

void LevelProgress::SetValue(int curlv, int nextlv) {
    if (engine::ui::Text* label = textCurLevel.Get()) label->SetText(std::to_string(curlv));
    if (engine::ui::Text* label = textNextLevel.Get()) label->SetText(std::to_string(nextlv));
}

void LevelProgress::SetValue(int curlv) {
    if (engine::ui::Text* label = textLevel.Get()) label->SetText(fmt::format(fmt::runtime(strLevel), curlv));
}

void LevelProgress::Update() {
    engine::ui::Image* fill = imgProgress.Get();
    if (!fill) return;
    // Before the level starts (the menu) the rig stands at the road's start: the bar is empty.
    const LevelController* level = LevelController::Instance();
    const float progress = level ? level->RoadProgress() : 0.0f;
    if (fill->fillAmount() != progress) fill->SetFillAmount(progress);
}
