/*
 * Runs one popup from activation to its return for reuse, driven by tweens rather than a per-frame
 * update. Enabling the object starts the animation, the end of the fade hides it, and a callback
 * one frame later passes it to HPManager. The position has to be set before activation, because
 * the rise is measured from it.
 */
#include "game/enemies/HPItem.h"

#include "game/core/Scheduler.h"
#include "game/enemies/HPManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <string>

void HPItem::Reflect(engine::TypeBuilder<HPItem>& type) {
    type.Field("Txt_hp", &HPItem::Txt_hp)
        .Field("RiseHeight", &HPItem::RiseHeight)
        .Field("Duration", &HPItem::Duration)
        .Field("TextColor", &HPItem::TextColor);
}

void HPItem::SetValue(int hp) {
    if (engine::TextMesh* label = Txt_hp.Get()) label->SetText(std::to_string(hp));
}

void HPItem::OnEnable() {
    // A reused popup comes back with the faded colour of its last showing, so old tweens are
    // stopped and the colour restored first.
    engine::tween::Kill(transform());
    engine::TextMesh* label = Txt_hp.Get();
    if (label) {
        engine::tween::Kill(label);
        label->color = TextColor;
    }
    engine::Transform* self = transform();
    self->SetLocalScale({0.6f, 0.6f, 0.6f});
    engine::tween::Scale(self, 1.0f, Duration * 0.3f).SetEase(engine::Ease::OutBack);
    engine::tween::LocalMoveY(self, self->localPosition().y + RiseHeight, Duration).SetEase(engine::Ease::OutQuad);
    engine::Ref<HPItem> item = this;
    // With Duration 0.6 the fade waits 0.3 s and then takes 0.3 s. Without a label, a plain delay
    // of the full Duration still ends the popup.
    engine::TweenHandle fade;
    if (label)
        fade = engine::tween::FloatTo(label, 1.0f, 0.0f, Duration * 0.5f, [label](float alpha) { label->color.a = alpha; })
                   .SetDelay(Duration * 0.5f);
    else
        fade = engine::tween::Delay(self, Duration);
    // Holds a Ref rather than a bare pointer, so a popup that is gone by then is skipped.
    fade.OnComplete([item] {
        if (HPItem* live = item.Get()) live->OnStopAnimation();
    });
}

void HPItem::OnStopAnimation() {
    gameObject()->SetActive(false);
    // Bound to the popup rather than a capturing callable: every popup ends this way, and a
    // bound callback needs no heap.
    Scheduler::Instance().AddFrame(1, false, Extend::Event::Bind<&HPItem::ReturnToManager>(this));
}

void HPItem::ReturnToManager() {
    if (HPManager* manager = HPManager::Instance()) manager->RecoveryItem(this);
}

// Cancels a return still waiting in the scheduler, which would otherwise call into a destroyed
// popup.
void HPItem::OnDestroy() { Scheduler::Instance().RemoveFrame(Extend::Event::Bind<&HPItem::ReturnToManager>(this)); }
