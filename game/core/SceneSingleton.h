// Base of the managers that are scene components (sound, vibration, pools, zombies, `Main`):
// the instance is the component found in the loaded scenes, or one created on first access
// under the persistent object "Main". A destroyed instance reads as absent, so the next access
// searches again.
#pragma once

#include "engine/core/GameObject.h"
#include "game/core/TypeName.h"

#include <string>

template <typename T>
class SceneSingleton : public engine::Component {
public:
    /// The instance: the stored one, else the first live T in the scenes, else a new object
    /// named after the class under "Main". Null when there is neither a T nor "Main".
    [[nodiscard]] static T* Instance() {
        if (!m_Instance) m_Instance = FindLive();
        if (!m_Instance) {
            if (engine::GameObject* main = engine::GameObject::Find("Main")) {
                auto* object = engine::GameObject::Create(std::string(TypeName<T>()), main->transform());
                m_Instance = object->AddComponent<T>();
            }
        }
        return m_Instance.Get();
    }

    virtual void Initialize() {}

    /// The first component of a type registers itself; a later one is left alone.
    void Awake() override {
        if (!m_Instance) m_Instance = static_cast<T*>(this);
    }

    void OnApplicationQuit() override { m_Instance = nullptr; }

protected:
    static inline engine::Ref<T> m_Instance;

private:
    static T* FindLive() {
        for (T* candidate : engine::FindObjectsOfType<T>())
            if (!candidate->IsDestroying()) return candidate;
        return nullptr;
    }
};
