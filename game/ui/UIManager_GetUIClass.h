// The registry that turns a view name into a new controller of the view's class. Every view
// class is registered in game::RegisterTypes() (game/RegisterTypes.cpp) with
// UI_REGISTER_CLASS(MenuUI); the name is the class name, which is also the view's name and its
// template's name.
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

    /// Adds a class to every registry built from now on; used by UI_REGISTER_CLASS.
    static void Register(std::string name, Factory factory);

    /// Filled from the registered classes on the first lookup.
    std::map<std::string, Factory, std::less<>> UITypes;

private:
    bool _built = false;
};

}  // namespace UIFramework::Internal

/// Registers a view controller class under its own name; a statement inside game::RegisterTypes().
#define UI_REGISTER_CLASS(Type)                                                             \
    ::UIFramework::Internal::UIManager_GetUIClass::Register(#Type, [] {                     \
        return std::unique_ptr<::UIBase>(std::make_unique<Type>());                         \
    })

// View classes used to register themselves from static initialisers; a leftover one stops the
// build here rather than leaving the view silently unknown.
#define UI_CLASS(Type) \
    static_assert(false, "register " #Type " with UI_REGISTER_CLASS(" #Type ") in game::RegisterTypes() (game/RegisterTypes.cpp)")
