// Registers a test's own component, enum and view types. A test program links its files
// directly, not through a library, so these may register from static initialisers, before the
// test main registers the engine's and the game's types.
#pragma once

#include "engine/resources/TypeRegistry.h"
#include "game/ui/UIManager_GetUIClass.h"

#define TEST_TYPES_CONCAT2(a, b) a##b
#define TEST_TYPES_CONCAT(a, b) TEST_TYPES_CONCAT2(a, b)

#define TEST_COMPONENT(Type) \
    static const bool TEST_TYPES_CONCAT(testComponentRegistered_, __COUNTER__) = (ENGINE_REGISTER_COMPONENT(Type), true)
#define TEST_ENUM(Enum, ...) \
    static const bool TEST_TYPES_CONCAT(testEnumRegistered_, __COUNTER__) = (ENGINE_REGISTER_ENUM(Enum, __VA_ARGS__), true)
#define TEST_UI_CLASS(Type) \
    static const bool TEST_TYPES_CONCAT(testViewRegistered_, __COUNTER__) = (UI_REGISTER_CLASS(Type), true)
