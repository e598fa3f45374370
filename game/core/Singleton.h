// Base of the plain-object managers (configuration, player data, skins, levels, views): one
// instance per process, made on first access and never replaced. The owner of the start-up
// order calls Initialize() explicitly.
#pragma once

template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The instance, made with T's default constructor on first access.
    [[nodiscard]] static T& Instance() {
        // Never freed: managers may be reached from other statics' destructors at exit.
        static T* instance = new T();
        return *instance;
    }

    virtual void Initialize() {}

protected:
    Singleton() = default;
};
