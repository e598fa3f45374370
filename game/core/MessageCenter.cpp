#include "game/core/MessageCenter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using Extend::Event::Delegate;

namespace {

// A removed listener leaves a null callback behind while its list is being walked, so the
// walk's indices stay valid; the list is compacted once no send is walking it.
struct ListenerList {
    std::vector<Delegate> callbacks;
    int walking = 0;
    bool hasHoles = false;

    void Compact() {
        std::erase_if(callbacks, [](const Delegate& d) { return d.IsNull(); });
        hasHoles = false;
    }
};

struct Bus {
    // std::map keeps each list at one address while other names gain lists during a send.
    std::map<std::string, ListenerList, std::less<>> MsgList;
    std::recursive_mutex lockObject;
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

ListenerList* FindList(Bus& bus, std::string_view msgName) {
    auto it = bus.MsgList.find(msgName);
    return it == bus.MsgList.end() ? nullptr : &it->second;
}

// Ends a walk also when a listener throws, so the list is compacted and the lock released.
class WalkGuard {
public:
    explicit WalkGuard(ListenerList& list) : list_(list) { ++list_.walking; }
    ~WalkGuard() {
        if (--list_.walking == 0 && list_.hasHoles) list_.Compact();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    ListenerList& list_;
};

}  // namespace

void MessageCenter::AddListenerRaw(std::string_view msgName, const Delegate& cb) {
    if (cb.IsNull()) {
        engine::Log::Error("MessageCenter.AddListener: the callback for \"{}\" is null; nothing was added", msgName);
        return;
    }
    Bus& bus = TheBus();
    std::lock_guard lock(bus.lockObject);
    ListenerList* list = FindList(bus, msgName);
    if (!list) list = &bus.MsgList.emplace(std::string(msgName), ListenerList{}).first->second;
    if (std::find(list->callbacks.begin(), list->callbacks.end(), cb) != list->callbacks.end()) return;
    list->callbacks.push_back(cb);
}

void MessageCenter::RemoveListenerRaw(std::string_view msgName, const Delegate& cb) {
    if (cb.IsNull()) return;
    Bus& bus = TheBus();
    std::lock_guard lock(bus.lockObject);
    ListenerList* list = FindList(bus, msgName);
    if (!list) return;
    auto it = std::find(list->callbacks.begin(), list->callbacks.end(), cb);
    if (it == list->callbacks.end()) return;
    if (list->walking > 0) {
        *it = Delegate{};
        list->hasHoles = true;
    } else {
        list->callbacks.erase(it);
    }
}

void MessageCenter::SendRaw(std::string_view msgName, const std::type_info& signature, Invoker invoke,
                            const void* packed) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.lockObject);
    ListenerList* list = FindList(bus, msgName);
    if (!list || list->callbacks.empty()) return;
    WalkGuard guard(*list);
    // Newest first; listeners appended during the walk lie past its start.
    for (std::size_t i = list->callbacks.size(); i-- > 0;) {
        if (i >= list->callbacks.size()) continue;
        // A copy: the listener may add listeners and so move the list.
        const Delegate callback = list->callbacks[i];
        if (callback.IsNull()) continue;
        if (callback.Signature() == signature) invoke(callback, packed);
        else Error(msgName, callback);
    }
}

void MessageCenter::Clear() {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.lockObject);
    // A list that a send is walking (Clear called by a listener) must outlive the walk: it is
    // emptied now and stays, empty, so listeners added after the Clear keep their place.
    for (auto it = bus.MsgList.begin(); it != bus.MsgList.end();) {
        ListenerList& list = it->second;
        if (list.walking == 0) {
            it = bus.MsgList.erase(it);
            continue;
        }
        std::fill(list.callbacks.begin(), list.callbacks.end(), Delegate{});
        list.hasHoles = true;
        ++it;
    }
}

void MessageCenter::Error(std::string_view msgName, const Delegate& callBack) {
    engine::Log::Error("事件发送参数与接收方法不匹配=>MsgName:{},TargetName:{},MethodName:{}", msgName,
                       callBack.TargetName(), callBack.MethodName());
}

std::size_t MessageCenter::ListenerCount(std::string_view msgName) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.lockObject);
    const ListenerList* list = FindList(bus, msgName);
    if (!list) return 0;
    return static_cast<std::size_t>(
        std::count_if(list->callbacks.begin(), list->callbacks.end(), [](const Delegate& d) { return !d.IsNull(); }));
}

bool MessageCenter::HasList(std::string_view msgName) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.lockObject);
    return FindList(bus, msgName) != nullptr;
}
