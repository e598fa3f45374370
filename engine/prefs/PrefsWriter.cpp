#include "engine/prefs/PrefsWriter.h"

#include <algorithm>
#include <utility>

namespace engine {

PrefsWriter::PrefsWriter(CommitFn commit, CheckpointFn checkpoint, std::size_t keys)
    : commit_(std::move(commit)), checkpoint_(std::move(checkpoint)) {
    shared_.Reserve(keys);
    batch_.Reserve(keys);
    waiting_.Reserve(keys);
    taken_.Reserve(keys);
    room_ = keys;
    thread_ = std::thread(&PrefsWriter::Run, this);
}

PrefsWriter::~PrefsWriter() { Close(); }

void PrefsWriter::Close() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // A store closed inside a batch keeps what the batch wrote rather than lose it.
        waiting_.Append(batch_);
        HandOverWaiting();
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

template <typename Note>
void PrefsWriter::HandOver(const Note& note) {
    // The writer holds the lock only to swap two lists, but a thread switched out in that
    // moment would hold it for as long as the machine keeps it waiting: the change then waits
    // on this side for the next call or the next frame's Poll.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return note(waiting_);
    HandOverWaiting();
    note(shared_);
    ++handedOver_;
    lock.unlock();
    wake_.notify_one();
}

void PrefsWriter::HandOverWaiting() {
    if (waiting_.Empty()) return;
    shared_.Append(waiting_);
    waiting_.Clear();
    ++handedOver_;
}

void PrefsWriter::Set(std::string_view key, const PrefValue& value) {
    if (batchDepth_ > 0) return batch_.Set(key, value);
    HandOver([&](PrefsChanges& to) { to.Set(key, value); });
}

void PrefsWriter::Delete(std::string_view key) {
    if (batchDepth_ > 0) return batch_.Delete(key);
    HandOver([&](PrefsChanges& to) { to.Delete(key); });
}

void PrefsWriter::DeleteAll() {
    if (batchDepth_ > 0) return batch_.DeleteAll();
    HandOver([](PrefsChanges& to) { to.DeleteAll(); });
}

void PrefsWriter::Begin() { ++batchDepth_; }

void PrefsWriter::Commit() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || batch_.Empty()) return;
    HandOver([this](PrefsChanges& to) { to.Append(batch_); });
    batch_.Clear();
}

void PrefsWriter::Poll() {
    if (!waiting_.Empty()) HandOver([](PrefsChanges&) {});
}

void PrefsWriter::Wait() {
    std::unique_lock lock(mutex_);
    HandOverWaiting();
    const std::uint64_t wanted = handedOver_;
    wake_.notify_one();
    done_.wait(lock, [this, wanted] { return tried_ >= wanted; });
}

PrefsWriter::CheckpointReport PrefsWriter::Save() {
    std::unique_lock lock(mutex_);
    HandOverWaiting();
    const std::uint64_t wanted = ++saveWanted_;
    wake_.notify_one();
    done_.wait(lock, [this, wanted] { return saveDone_ >= wanted; });
    return saveReport_;
}

void PrefsWriter::Reserve(std::size_t keys) {
    batch_.Reserve(keys);
    waiting_.Reserve(keys);
    const std::lock_guard lock(mutex_);
    shared_.Reserve(keys);
    room_ = std::max(room_, keys);
}

void PrefsWriter::TakeNews(std::vector<News>& news) {
    news.clear();
    if (!hasNews_.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(mutex_);
    news.swap(news_);
    hasNews_.store(false, std::memory_order_relaxed);
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || tried_ != handedOver_ || saveDone_ != saveWanted_; });
        // Only the swap of two lists happens under the lock (and, when the store has grown, the
        // room made in the list handed back, so that noting its keys allocates nothing).
        taken_.Reserve(room_);
        std::swap(shared_, taken_);
        const std::uint64_t handed = handedOver_, save = saveWanted_;
        const bool stopping = stop_, saving = save != saveDone_;
        lock.unlock();

        const bool wasFailing = !refused_.Empty();
        std::string why;
        const bool written = Write(why);
        CheckpointReport report;
        if (saving && written) report = checkpoint_();
        taken_.Clear();

        lock.lock();
        if (written == wasFailing) {
            news_.push_back({!written, std::move(why)});
            hasNews_.store(true, std::memory_order_release);
        }
        tried_ = handed;
        if (saving) {
            saveDone_ = save;
            saveReport_ = std::move(report);
        }
        done_.notify_all();
        if (stopping && tried_ == handedOver_) return;
    }
}

bool PrefsWriter::Write(std::string& why) {
    if (refused_.Empty()) {
        if (taken_.Empty() || commit_(taken_, why)) return true;
        refused_.Append(taken_);
        return false;
    }
    refused_.Append(taken_);
    if (!commit_(refused_, why)) return false;
    refused_.Clear();
    return true;
}

}  // namespace engine
