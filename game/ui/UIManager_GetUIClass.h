// The registry that turns a view name into a new controller of the view's class. Each view
// class registers itself from its own .cpp with UI_CLASS(MenuUI); the name is the class name,
// which is also the view's name and its template's name.
#pragma once

#include "game/ui/UIBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace UIFramework::Internal {

class UIManager_GetUIClass {
public:
    using Factory = std::function<std::unique_ptr<UIBase>()>;

    /// A new controller of the class registered under `name`; null, with an error, when none is.
    [[nodiscard]] std::unique_ptr<UIBase> GetUIClass(std::string_view name);

    /// Whether a class is registered under `name`, without logging.
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    /// Adds a class to every registry built from now on; used by UI_CLASS at start-up.
    static void Register(std::string name, Factory factory);

    /// Filled from the registered classes on the first lookup.
    std::map<std::string, Factory, std::less<>> UITypes;

private:
    bool _built = false;
};

template <typename T>
struct UIClassRegistration {
    explicit UIClassRegistration(std::string name) {
        UIManager_GetUIClass::Register(std::move(name), [] { return std::make_unique<T>(); });
    }
};

}  // namespace UIFramework::Internal

#define UI_DETAIL_CONCAT2(a, b) a##b
#define UI_DETAIL_CONCAT(a, b) UI_DETAIL_CONCAT2(a, b)
/// Registers a view controller class under its own name.
#define UI_CLASS(Type)                                                                                  \
    static const ::UIFramework::Internal::UIClassRegistration<Type> UI_DETAIL_CONCAT(uiClassRegistration_, \
                                                                                     __COUNTER__) {        \
        #Type                                                                                           \
    }
