// Advances every running tween once per frame.
#pragma once

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    [[nodiscard]] static TweenManager& Current();

    void Update(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
