/*
 * Switches on existing objects rather than creating new ones: one confetti object chosen by the
 * result, then one emoji drawn from the matching list.
 */
#include "game/level/ConfettiAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/TypeRegistry.h"

void ConfettiAnim::Reflect(engine::TypeBuilder<ConfettiAnim>& type) {
    type.Field("ConfettiAnimSuccess", &ConfettiAnim::ConfettiAnimSuccess)
        .Field("ConfettiAnimLost", &ConfettiAnim::ConfettiAnimLost)
        .Field("SuccessEmojis", &ConfettiAnim::SuccessEmojis)
        .Field("LostEmojis", &ConfettiAnim::LostEmojis);
}

void ConfettiAnim::PlayConfettiAnim(Status s) {
    if (s == Status::None) return;
    const bool won = s == Status::Victory;
    if (engine::GameObject* confetti = (won ? ConfettiAnimSuccess : ConfettiAnimLost).Get()) confetti->SetActive(true);
    const auto& emojis = won ? SuccessEmojis : LostEmojis;
    // An empty list leaves nothing to index; the confetti is already on by then, so a result
    // without emojis still shows it.
    if (emojis.empty()) return;
    if (engine::GameObject* emoji = emojis[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(emojis.size())))].Get())
        emoji->SetActive(true);
}
