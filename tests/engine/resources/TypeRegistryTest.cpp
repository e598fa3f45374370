/*
 * Looks types up by name and checks that the registry can build them, refuses names it cannot use,
 * and knows their fields and base classes. The types come from TestComponents.cpp, registered
 * before a test begins. A refused request returns null and logs an error, so the tests check both.
 */
#include "TestComponents.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace fixtures;

namespace {

// Exists only to claim a name that TestMarker already holds.
class Stranger : public Component {};

// The type must be registered, since the result of Find is used without a check.
std::vector<std::string> FieldNames(std::string_view type) {
    std::vector<std::string> names;
    for (const auto& field : TypeRegistry::Find(type)->fields()) names.push_back(field->name());
    return names;
}

}  // namespace

TEST(TypeRegistry, MakesComponentsAndTransformsByName) {
    Application app;
    GameObject* object = GameObject::Create("Holder");
    Component* added = TypeRegistry::AddComponent(*object, "TestSpecialMarker");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(object->GetComponent<TestSpecialMarker>(), added);
    EXPECT_EQ(TypeRegistry::Of(*added), TypeRegistry::Find("TestSpecialMarker"));

    const TypeInfo* rect = TypeRegistry::Find("TestRect");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->kind(), TypeKind::Transform);
    // The transform type is fixed when the object is made, which is why a transform is created
    // with its object here and refused by AddComponent below.
    GameObject* panel = rect->CreateObject("Panel", object->transform());
    EXPECT_NE(dynamic_cast<TestRect*>(panel->transform()), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Transform")->kind(), TypeKind::Transform);

    LogCapture log;
    EXPECT_EQ(TypeRegistry::AddComponent(*object, "NoSuchThing"), nullptr);
    EXPECT_EQ(TypeRegistry::AddComponent(*object, "TestRect"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot add \"NoSuchThing\" to \"Holder\": no component type of that name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot add \"TestRect\" to \"Holder\": it is a transform type"));

    log.Clear();
    RegisterComponent<Stranger>("TestMarker");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the name \"TestMarker\" is registered twice"));
    // The first registration wins: the name still leads to TestMarker, not to Stranger.
    EXPECT_EQ(TypeRegistry::Find("TestMarker")->type(), std::type_index(typeid(TestMarker)));
}

TEST(TypeRegistry, DerivedTypesCarryTheFieldsOfTheirBase) {
    EXPECT_EQ(FieldNames("TestPlainMarker"), (std::vector<std::string>{"id"}));
    EXPECT_EQ(FieldNames("TestSpecialMarker"), (std::vector<std::string>{"id", "note"}));
    EXPECT_TRUE(TypeRegistry::Find("TestSpecialMarker")->Is<TestMarker>());
    EXPECT_TRUE(TypeRegistry::Find("TestSpecialMarker")->Is<Component>());
    // Is looks from a type up to its bases: sharing Component as a base is not enough, and a base
    // is not its derived type.
    EXPECT_FALSE(TypeRegistry::Find("TestAllFields")->Is<TestMarker>());
    EXPECT_FALSE(TypeRegistry::Find("TestMarker")->Is<TestSpecialMarker>());
}
