// Base of scene components that must exist exactly once (the SDK's settings and toast
// objects): a missing one is created with an error line, a duplicate destroys itself.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TypeName.h"

#include <string>

template <typename T>
class SingletonComponent : public engine::Component {
public:
    /// The instance: the stored one, else the first live T in the scenes, else a new object
    /// named after the class (logged as an error: the scene should have held one).
    [[nodiscard]] static T* Instance() {
        if (!instance) instance = FindLive();
        if (!instance) {
            engine::Log::Error("{}is nothing", TypeName<T>());
            auto* object = engine::GameObject::Create(std::string(TypeName<T>()));
            // AddComponent runs Awake, whose CheckInstance finds and stores the new component.
            T* created = object->AddComponent<T>();
            if (!instance) instance = created;
        }
        return instance.Get();
    }

    void Awake() override { CheckInstance(); }

protected:
    /// True when this is the instance (stored first if none was); otherwise destroys this
    /// component and returns false.
    bool CheckInstance() {
        if (Instance() == this) return true;
        engine::Destroy(this);
        return false;
    }

    static inline engine::Ref<T> instance;

private:
    static T* FindLive() {
        for (T* candidate : engine::FindObjectsOfType<T>())
            if (!candidate->IsDestroying()) return candidate;
        return nullptr;
    }
};
