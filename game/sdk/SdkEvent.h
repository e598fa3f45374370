// A notification with any number of subscribers, removed by the token that adding returned.
// The facade's platform notifications use it until the engine's event type serves them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Kivo {

template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns the token that removes the handler again.
    int Add(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }

    /// Calls every handler; handlers may add or remove handlers meanwhile.
    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastToken_ = 0;
};

}  // namespace Kivo
