// When and how the game asks for advertisements. This folder talks to the platform only through
// the SDK facade (game/sdk) and shows views only by name; it decides nothing about rewards.
//
// GameADManager lives on "Main" and is initialised once the SDK has started.
#pragma once

#include "engine/core/Component.h"

class GameADManager final : public engine::Component {
public:
    /// The instance, added to "Main" on first use; null when there is no "Main".
    [[nodiscard]] static GameADManager* Instance();

    void Awake() override;
    /// Called once the SDK has reported a successful start.
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

private:
    static inline engine::Ref<GameADManager> m_Instance;
    bool _initialized = false;
};
