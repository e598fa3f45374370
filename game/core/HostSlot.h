// Where a subsystem finds the one object in play that implements what it needs (the level, for
// the crowd and the enemies): the implementer hands itself over when it starts and takes itself
// back when it goes; in between there is none.
#pragma once

template <typename Host>
class HostSlot {
public:
    /// The one in play; null when there is none.
    [[nodiscard]] static Host* Current() { return current_; }
    /// `host` is the one in play from now on.
    static void Set(Host* host) { current_ = host; }
    /// Forgets `host` when it is the one in play (a newer one may have taken over already).
    static void Clear(const Host* host) {
        if (current_ == host) current_ = nullptr;
    }

private:
    static inline Host* current_ = nullptr;
};
