/*
 * Reports overwrite each other in pending_, one entry per finger, until BeginFrame consumes them.
 * It drops finished touches, updates the phases of the rest, then derives the mouse button from
 * the front touch and publishes the queued keys. The getters read only those results, so a pointer
 * or key reported after BeginFrame shows in the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::SetPointer(int fingerId, bool down, Vector2 position) {
    for (auto& p : pending_)
        if (p.fingerId == fingerId) {
            p.down = down;
            p.position = position;
            return;
        }
    pending_.push_back({fingerId, down, position});
}

void Input::ReleaseAll() {
    for (auto& p : pending_) p.down = false;
}

void Input::BeginFrame() {
    // Touches that ended last frame are gone now.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (const Pointer& p : pending_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (it == touches_.end()) {
            if (p.down) touches_.push_back({p.fingerId, p.position, {0, 0}, TouchPhase::Began});
            continue;
        }
        // The delta needs the old position, so it is taken before the overwrite: (10, 5) to (13,
        // 5) gives (3, 0) and Moved.
        it->deltaPosition = p.position - it->position;
        it->position = p.position;
        if (!p.down) it->phase = TouchPhase::Ended;
        else it->phase = (it->deltaPosition.x != 0 || it->deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    // Released pointers go only after their touch was marked Ended; held ones stay, so a finger
    // that reports nothing new turns Stationary.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pointer& p) { return !p.down; }), pending_.end());

    // The first touch doubles as the left mouse button.
    const bool held = !touches_.empty() && touches_.front().phase != TouchPhase::Ended &&
                      touches_.front().phase != TouchPhase::Canceled;
    if (!touches_.empty()) mousePosition_ = touches_.front().position;
    // Both edges compare with last frame's mouseHeld_, so it must be updated after them.
    mouseDown_ = held && !mouseHeld_;
    mouseUp_ = !held && mouseHeld_;
    mouseHeld_ = held;

    // A pressed key stays readable until the next BeginFrame, whose swap and clear discard it.
    keysDown_.swap(keysPending_);
    keysPending_.clear();
}

void Input::Reset() {
    pending_.clear();
    touches_.clear();
    keysDown_.clear();
    keysPending_.clear();
    mouseHeld_ = mouseDown_ = mouseUp_ = false;
}

bool Input::GetMouseButton(int button) { return button == 0 && mouseHeld_; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && mouseDown_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && mouseUp_; }

bool Input::GetKeyDown(int key) { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }
void Input::PressKey(int key) { keysPending_.push_back(key); }

}  // namespace engine
