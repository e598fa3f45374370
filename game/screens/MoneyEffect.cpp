/*
 * Creates a burst of coins in two stages. PlayAnim clones them under this node, gives each its
 * target and raises a flag; the next FixedUpdate throws them and clears the flag. Bodies of
 * earlier bursts stay listed while their coins exist, so that fallen ones can still be put to
 * sleep.
 */
#include "game/screens/MoneyEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "game/core/CommonFunction.h"
#include "game/screens/CoinAnim.h"
#include "game/screens/MoneyEffectItem.h"

#include <algorithm>

void MoneyEffect::Reflect(engine::TypeBuilder<MoneyEffect>& type) {
    type.Field("SourceObject", &MoneyEffect::SourceObject)
        .Field("mGetEffect", &MoneyEffect::mGetEffect)
        .Field("MaxCount", &MoneyEffect::MaxCount)
        .Field("MinCount", &MoneyEffect::MinCount)
        .Field("AngularSpeed", &MoneyEffect::AngularSpeed)
        .Field("RangedForceMin", &MoneyEffect::RangedForceMin)
        .Field("RangedForceMax", &MoneyEffect::RangedForceMax);
}

void MoneyEffect::PlayAnim(engine::Transform* target) {
    if (!SourceObject) {
        engine::Log::Error("MoneyEffect on \"{}\": no SourceObject to make coins from", gameObject()->name());
        return;
    }
    // The upper bound is excluded: MinCount 3 and MaxCount 6 give 3, 4 or 5 coins.
    const int count = CommonFunction::Random.Next(MinCount, MaxCount);
    // Coins that arrived are gone; those of an earlier burst still gliding are not thrown again.
    std::erase_if(_rigidbodies, [](const engine::Ref<engine::Rigidbody>& body) { return !body; });
    // Taken after the purge, since removing entries shifts the indices. If 2 of 5 old coins are
    // gone, this is 3, and the throw covers only bodies from index 3 on.
    _burstFrom = _rigidbodies.size();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = engine::Instantiate(SourceObject, transform());
        auto* body = coin ? coin->GetComponent<engine::Rigidbody>() : nullptr;
        auto* item = coin ? coin->GetComponent<MoneyEffectItem>() : nullptr;
        if (!body || !item) {
            engine::Log::Error("MoneyEffect on \"{}\": the SourceObject needs a Rigidbody and a MoneyEffectItem",
                               gameObject()->name());
            if (coin) engine::Destroy(coin);
            return;
        }
        item->SetTarget(target, mGetEffect);
        _rigidbodies.emplace_back(body);
    }
    _playEffect = true;
}

void MoneyEffect::FixedUpdate() {
    if (_playEffect) {
        BurstBodies(std::span(_rigidbodies).subspan(_burstFrom), transform()->position(), RangedForceMin,
                    RangedForceMax, AngularSpeed);
        _playEffect = false;
    }
    // Runs on every step and over all listed bodies, not just the latest burst.
    SleepFallenBodies(_rigidbodies, CoinAnim::SleepBelowY);
}
