/*
 * Buffers what an SDK implementation reports and replays it later as facade calls or event raises.
 * Each report is wrapped in a closure stamped with the current frame, and KivoSdk::Update drains
 * the queue. Video and interstitial reports also carry a request number, which lets the facade
 * drop outdated ones.
 */
#include "game/sdk/BaskSdkListener.h"

#include "engine/core/Time.h"
#include "game/sdk/KivoSdk.h"

#include <algorithm>

namespace Kivo {

void BaskSdkListener::Post(std::function<void()> result) {
    posted_.push_back({engine::Time::frameCount, std::move(result)});
}

void BaskSdkListener::DeliverPosted() {
    // Only what was posted in an earlier frame: a result is never delivered in the frame of
    // the call that reported it, whatever order the components update in.
    const int frame = engine::Time::frameCount;
    // Stamps are in posting order, so the due results form a prefix: with 7, 7, 8 in frame 8, two
    // run and one stays.
    const auto due =
        std::find_if(posted_.begin(), posted_.end(), [frame](const Posted& p) { return p.frame >= frame; });
    if (due == posted_.begin()) return;
    // Results are moved out first, since one that calls Post may reallocate posted_.
    delivering_.assign(std::make_move_iterator(posted_.begin()), std::make_move_iterator(due));
    posted_.erase(posted_.begin(), due);
    for (Posted& posted : delivering_) posted.result();
    delivering_.clear();
}

void BaskSdkListener::OnVideoClosed(bool completed, std::string reason) {
    // Read the number now; by delivery a newer ShowVideo may have raised it.
    const std::uint32_t request = facade_._videoRequest;
    Post([this, request, completed, reason = std::move(reason)] { facade_.FinishVideo(request, completed, reason); });
}

void BaskSdkListener::OnIntersClosed() {
    const std::uint32_t request = facade_._intersRequest;
    Post([this, request] { facade_.FinishInters(request); });
}

void BaskSdkListener::OnIOSPauseGame(bool paused) {
    Post([paused] { KivoSdk::OnIOSPauseGameEvent.Raise(paused); });
}

void BaskSdkListener::OnRecordComplete() {
    Post([] { KivoSdk::OnRecordCompleteEvent.Raise(); });
}

void BaskSdkListener::OnCloudArchiveSyncBegin() {
    Post([] { KivoSdk::OnCloudArchiveSyncBeginEvent.Raise(); });
}

void BaskSdkListener::OnCloudArchiveSyncEnd() {
    Post([] { KivoSdk::OnCloudArchiveSyncEndEvent.Raise(); });
}

}  // namespace Kivo
