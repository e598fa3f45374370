#include "game/ui/UIManager_GetUIClass.h"

#include "engine/core/Log.h"

namespace UIFramework::Internal {

namespace {

using Classes = std::map<std::string, UIManager_GetUIClass::Factory, std::less<>>;

// A function-local static: test programs register their own view classes from static
// initialisers, before main registers the game's.
Classes& Registered() {
    static Classes classes;
    return classes;
}

}  // namespace

void UIManager_GetUIClass::Register(std::string name, Factory factory) {
    // The name is copied into the map, not moved, because the error message still needs it.
    if (!Registered().emplace(name, std::move(factory)).second)
        engine::Log::Error("The view class \"{}\" is registered twice; the first registration is kept", name);
}

bool UIManager_GetUIClass::IsRegistered(std::string_view name) { return Registered().contains(name); }

std::unique_ptr<UIBase> UIManager_GetUIClass::GetUIClass(std::string_view name) {
    if (!_built) {
        // Classes registered after this copy are unknown to this object; a new registry picks them
        // up.
        UITypes = Registered();
        _built = true;
    }
    auto it = UITypes.find(name);
    if (it == UITypes.end()) {
        engine::Log::Error("Can't find ui type with name :{}", name);
        return nullptr;
    }
    return it->second();
}

}  // namespace UIFramework::Internal
