#include "game/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace {

bool RejectNull(const OnScheduler& callback, const char* operation) {
    if (callback) return false;
    engine::Log::Error("Scheduler.{}: the callback is null; nothing was scheduled", operation);
    return true;
}

// Entries are looked up by id after their callback returns: the callback may have removed its
// own entry, added entries (moving the list), or removed and re-added itself.
template <typename Entry>
Entry* FindById(std::vector<Entry>& list, std::uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.ID == id; });
    return it == list.end() ? nullptr : &*it;
}

template <typename Entry>
void EraseById(std::vector<Entry>& list, std::uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.ID == id; });
    if (it != list.end()) list.erase(it);
}

// Erasing keeps the order of the rest, so repeated calls remove equal entries from the oldest to
// the newest.
template <typename Entry>
void RemoveFirst(std::vector<Entry>& list, const OnScheduler& callback) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.Callback == callback; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

Scheduler& Scheduler::Instance() {
    static Scheduler instance;
    return instance;
}

void Scheduler::Update() {
    // Counted before the timers run: a timer added at tick 5 with frame 1 is due at 6 and fires in
    // the next Update. With frame 0 it is due at 5, which that same Update also accepts.
    ++_curFrame;
    UpdateFrameScheduler();
    UpdateTimeScheduler();
    UpdateUpdator();
}

void Scheduler::UpdateFrameScheduler() {
    // Walking down from the count at the start leaves entries added during the walk for the
    // next tick; an index past the end means entries were removed meanwhile.
    for (std::size_t i = _frameDelegates.size(); i-- > 0;) {
        if (i >= _frameDelegates.size()) continue;
        const FrameScheduler& entry = _frameDelegates[i];
        if (entry.RealFrame > _curFrame) continue;
        // The id and callback are copied because the call may grow or shrink the vector and leave
        // the entry reference dangling.
        const std::uint32_t id = entry.ID;
        const OnScheduler callback = entry.Callback;
        callback();
        FrameScheduler* after = FindById(_frameDelegates, id);
        if (!after) continue;
        // Counted from the due tick, so a loop of 3 due at 6 is next due at 9. An interval of 0
        // leaves the entry due on the next tick too.
        if (after->IsLoop) after->RealFrame += after->Frame;
        else EraseById(_frameDelegates, id);
    }
}

// Same walk as for frame timers, but against game time: a 0.5 second loop due at 2.0 that fires at
// 2.3 is next due at 2.5, not 2.8.
void Scheduler::UpdateTimeScheduler() {
    for (std::size_t i = _timeSchedulers.size(); i-- > 0;) {
        if (i >= _timeSchedulers.size()) continue;
        const TimeScheduler& entry = _timeSchedulers[i];
        if (entry.RealTime > engine::Time::time) continue;
        const std::uint32_t id = entry.ID;
        const OnScheduler callback = entry.Callback;
        callback();
        TimeScheduler* after = FindById(_timeSchedulers, id);
        if (!after) continue;
        // From the previous due time, so a loop catches up one firing per tick after a stall.
        if (after->IsLoop) after->RealTime += after->Time;
        else EraseById(_timeSchedulers, id);
    }
}

void Scheduler::UpdateUpdator() {
    // The size is read again on each pass, so an updater appended by a callback already runs in
    // this tick, unlike a new timer.
    for (std::size_t i = 0; i < _updateScheduler.size(); ++i) {
        const OnScheduler callback = _updateScheduler[i];
        callback();
    }
}

Scheduler::Scheduler() {
    // Popups, cool-downs and flights come and go all through a level: room for the most at once
    // from the start, so that adding one never allocates in the middle of play.
    _frameDelegates.reserve(kInitialRoom);
    _timeSchedulers.reserve(kInitialRoom);
    _updateScheduler.reserve(kInitialRoom);
}

void Scheduler::AddFrame(std::uint32_t frame, bool loop, const OnScheduler& callback) {
    if (RejectNull(callback, "AddFrame")) return;
    ++_curAllotID;
    _frameDelegates.push_back(
        {.ID = _curAllotID, .Frame = frame, .RealFrame = _curFrame + frame, .IsLoop = loop, .Callback = callback});
}

void Scheduler::RemoveFrame(const OnScheduler& callback) { RemoveFirst(_frameDelegates, callback); }

void Scheduler::AddTimer(float time, bool loop, const OnScheduler& callback) {
    if (RejectNull(callback, "AddTimer")) return;
    if (IsAddTimer(time, loop, callback)) return;
    // Both timer lists share this counter.
    ++_curAllotID;
    _timeSchedulers.push_back(
        {.ID = _curAllotID, .RealTime = engine::Time::time + time, .Time = time, .IsLoop = loop, .Callback = callback});
}

bool Scheduler::IsAddTimer(float time, bool loop, const OnScheduler& callback) const {
    return std::any_of(_timeSchedulers.begin(), _timeSchedulers.end(), [&](const TimeScheduler& e) {
        // Intervals are compared exactly, so the same callback with another interval or loop flag
        // counts as a separate timer.
        return e.Callback == callback && e.Time == time && e.IsLoop == loop;
    });
}

void Scheduler::RemoveTimer(const OnScheduler& callback) {
    if (!callback) return;
    RemoveFirst(_timeSchedulers, callback);
}

void Scheduler::AddUpdator(const OnScheduler& callback) {
    if (RejectNull(callback, "AddUpdator")) return;
    _updateScheduler.push_back(callback);
}

void Scheduler::RemoveUpdator(const OnScheduler& callback) {
    // Removes one registration; a callback added twice keeps running once per tick.
    auto it = std::find(_updateScheduler.begin(), _updateScheduler.end(), callback);
    if (it != _updateScheduler.end()) _updateScheduler.erase(it);
}
