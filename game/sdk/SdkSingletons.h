// The two process-wide component patterns the SDK layer's own components are built on: a scene
// singleton created under "Main" on first use, and a singleton component that creates itself
// (logging "<class>is nothing") when missing and destroys its duplicates. They follow the
// game's core singleton bases exactly and give way to them once those are shared.
// A derived class T names itself: `static constexpr std::string_view kClassName = "T";`.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <string>

namespace Kivo {

/// The first component of type T in the loaded scenes that is not being destroyed.
template <typename T>
[[nodiscard]] T* FindLive() {
    for (T* candidate : engine::FindObjectsOfType<T>())
        if (!candidate->IsDestroying()) return candidate;
    return nullptr;
}

template <typename T>
class SdkSceneSingleton : public engine::Component {
public:
    /// The instance found in the loaded scenes, or one created under "Main"; null without "Main".
    [[nodiscard]] static T* Instance() {
        if (!m_Instance) m_Instance = FindLive<T>();
        if (!m_Instance) {
            if (engine::GameObject* main = engine::GameObject::Find("Main")) {
                auto* holder = engine::GameObject::Create(std::string(T::kClassName), main->transform());
                m_Instance = holder->AddComponent<T>();
            }
        }
        return m_Instance.Get();
    }

    virtual void Initialize() {}

    void Awake() override {
        if (!m_Instance) m_Instance = static_cast<T*>(this);
    }
    void OnApplicationQuit() override { m_Instance.Reset(); }

protected:
    static inline engine::Ref<T> m_Instance;
};

template <typename T>
class SdkSingletonComponent : public engine::Component {
public:
    /// The instance found in the loaded scenes, or a new object named after the class, which
    /// is logged as an error: the scene should have held one. Never null.
    [[nodiscard]] static T* Instance() {
        if (!instance) instance = FindLive<T>();
        if (!instance) {
            engine::Log::Error("{}is nothing", T::kClassName);
            auto* holder = engine::GameObject::Create(std::string(T::kClassName));
            instance = holder->AddComponent<T>();
        }
        return instance.Get();
    }

    void Awake() override { CheckInstance(); }

    /// True when this is the instance (registering it if there was none); otherwise this
    /// duplicate destroys itself.
    bool CheckInstance() {
        if (!instance) instance = static_cast<T*>(this);
        if (instance.Get() == this) return true;
        engine::Destroy(this);
        return false;
    }

protected:
    static inline engine::Ref<T> instance;
};

}  // namespace Kivo
