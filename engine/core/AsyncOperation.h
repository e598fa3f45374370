// Progress of work that finishes over later frames (scene loads). Routines can await it.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class AsyncOperation {
public:
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] float progress() const { return progress_; }
    void SetProgress(float p) { progress_ = p; }
    /// Marks the work finished and calls `completed` once.
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1;
        if (completed) completed(*this);
    }

    std::function<void(AsyncOperation&)> completed;

private:
    bool done_ = false;
    float progress_ = 0;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
