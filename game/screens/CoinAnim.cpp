/*
 * Throws a set of coin bodies from the component's own position and stops them once they have
 * dropped away. PlayAnim picks the force range, makes the coins if there are none yet and sets a
 * flag; the next FixedUpdate spends that flag on one burst. Each physics step then puts fallen
 * bodies to sleep. The two free functions keep no state and work on whatever bodies they are
 * handed.
 */
#include "game/screens/CoinAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Instantiate.h"
#include "game/core/CommonFunction.h"

void CoinAnim::Reflect(engine::TypeBuilder<CoinAnim>& type) {
    type.Field("Coin", &CoinAnim::Coin)
        .Field("Count", &CoinAnim::Count)
        .Field("AngularSpeed", &CoinAnim::AngularSpeed)
        .Field("MeleeForceMin", &CoinAnim::MeleeForceMin)
        .Field("MeleeForceMax", &CoinAnim::MeleeForceMax)
        .Field("RangedForceMin", &CoinAnim::RangedForceMin)
        .Field("RangedForceMax", &CoinAnim::RangedForceMax);
}

void CoinAnim::PlayAnim(bool isRangedWeapon) {
    _force0 = isRangedWeapon ? RangedForceMin : MeleeForceMin;
    _force1 = isRangedWeapon ? RangedForceMax : MeleeForceMax;
    // Coins are made once and thrown again by later calls, so changing Count afterwards adds none.
    // If nothing could be made, the list stays empty and the next call tries again.
    if (_rigidbodies.empty()) {
        if (!Coin)
            engine::Log::Error("CoinAnim on \"{}\": no Coin template to make {} coins from", gameObject()->name(),
                               Count);
        for (int i = 0; Coin && i < Count; ++i) {
            engine::GameObject* coin = engine::Instantiate(Coin, transform());
            auto* body = coin ? coin->GetComponent<engine::Rigidbody>() : nullptr;
            if (!body) {
                engine::Log::Error("CoinAnim on \"{}\": the Coin template has no Rigidbody", gameObject()->name());
                break;
            }
            _rigidbodies.emplace_back(body);
        }
    }
    // Two calls before the same physics step give one burst, with the range of the later call.
    _playEffect = true;
}

void CoinAnim::FixedUpdate() {
    if (_playEffect) {
        BurstBodies(_rigidbodies, transform()->position(), _force0, _force1, AngularSpeed);
        _playEffect = false;
    }
    SleepFallenBodies(_rigidbodies, SleepBelowY);
}

void BurstBodies(std::span<const engine::Ref<engine::Rigidbody>> bodies, const engine::Vector3& origin,
                 const engine::Vector3& min, const engine::Vector3& max, float angularSpeed) {
    for (const auto& ref : bodies) {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->transform()->SetPosition(origin);
        // SleepFallenBodies may have put this body to sleep after an earlier burst, so it is woken
        // before it gets its new motion.
        body->WakeUp();
        body->SetVelocity({CommonFunction::Random.Range(min.x, max.x), CommonFunction::Random.Range(min.y, max.y),
                           CommonFunction::Random.Range(min.z, max.z)});
        body->SetAngularVelocity(engine::Random::insideUnitSphere() * angularSpeed);
    }
}

void SleepFallenBodies(std::span<const engine::Ref<engine::Rigidbody>> bodies, float y) {
    for (const auto& ref : bodies) {
        engine::Rigidbody* body = ref.Get();
        if (body && !body->IsSleeping() && body->transform()->position().y < y) body->Sleep();
    }
}
