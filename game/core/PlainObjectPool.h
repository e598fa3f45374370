// A pool of plain records (the message center's argument records). The pool owns every record
// it ever made; callers borrow them between Get and Release.
#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <vector>

namespace Extend::Event {

template <typename T>
class PlainObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit PlainObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    /// An idle record, or a new default one; the get action runs on it.
    [[nodiscard]] T* Get() {
        T* element = nullptr;
        if (m_Stack.empty()) {
            m_All.push_back(std::make_unique<T>());
            element = m_All.back().get();
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    /// Returns a record; releasing the one just released is logged (and still accepted).
    void Release(T* element) {
        if (!m_Stack.empty() && m_Stack.back() == element)
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

    [[nodiscard]] int countAll() const { return static_cast<int>(m_All.size()); }
    [[nodiscard]] int countInactive() const { return static_cast<int>(m_Stack.size()); }
    [[nodiscard]] int countActive() const { return countAll() - countInactive(); }

private:
    std::vector<T*> m_Stack;
    std::vector<std::unique_ptr<T>> m_All;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

}  // namespace Extend::Event
