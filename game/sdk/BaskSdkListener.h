// The receivers through which an SDK implementation reports what its platform answers after the
// call has returned. Everything reported here reaches the game on the main thread on the next
// frame, never inside the call that reported it. The facade owns one and drains it every frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kivo {

class KivoSdk;

class BaskSdkListener {
public:
    explicit BaskSdkListener(KivoSdk& facade) : facade_(facade) {}

    /// Queues a result; it runs on the next frame.
    void Post(std::function<void()> result);
    /// Runs what was posted in earlier frames; what is posted meanwhile waits for the next frame.
    void DeliverPosted();
    [[nodiscard]] bool HasPosted() const { return !posted_.empty(); }

    /// The rewarded video of the latest ShowVideo ended, watched to the end or not.
    void OnVideoClosed(bool completed, std::string reason);
    /// The interstitial of the latest ShowInters was closed.
    void OnIntersClosed();

    void OnIOSPauseGame(bool paused);
    void OnRecordComplete();
    void OnCloudArchiveSyncBegin();
    void OnCloudArchiveSyncEnd();

private:
    struct Posted {
        int frame;
        std::function<void()> result;
    };

    KivoSdk& facade_;
    std::vector<Posted> posted_, delivering_;
};

}  // namespace Kivo
