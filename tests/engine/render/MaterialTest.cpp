/*
 * Checks how a MeshRenderer settles on its colour and when it is listed for drawing. The first
 * test gives two renderers one material, changes one through a property block and the other
 * through material(), then compares both with the shared original. The second follows a renderer
 * through deactivation, reactivation and destruction by the size of MeshRenderer::All().
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MeshRenderer, MaterialCopiesOnFirstUseAndPropertyBlocksOverrideWithoutCopying) {
    Application app;
    auto shared = std::make_shared<Material>("Zombie", Color{0, 1, 0, 1});
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    block.SetColor("_Color", {1, 0, 0, 1});
    b->SetPropertyBlock(block);
    EXPECT_EQ(b->ResolvedColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->sharedMaterial(), shared) << "a property block keeps the material shared";

    // material() gives a its own copy, so the half-transparent blue lands there while shared stays
    // green.
    a->material()->SetColor("_Color", {0, 0, 1, 0.5f});
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(shared->GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(a->ResolvedColor(), (Color{0, 0, 1, 0.5f}));
    EXPECT_TRUE(a->IsTransparent()) << "a faded colour blends";

    // An absent colour reads as white, so HasColor is what tells absent from white.
    EXPECT_EQ(Material().GetColor("_Missing"), Color::White());
    EXPECT_FALSE(Material().HasColor("_Color"));
}

TEST(MeshRenderer, OnlyEnabledRenderersAreListedForDrawing) {
    Application app;
    auto* object = GameObject::Create("box");
    object->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh(), Mesh::Primitive(PrimitiveType::Cube).get());
    ASSERT_EQ(MeshRenderer::All().size(), 1u);
    object->SetActive(false);
    EXPECT_EQ(MeshRenderer::All().size(), 0u);
    object->SetActive(true);
    Destroy(object);
    // The object was active again before Destroy, so an empty list here comes from the
    // destruction.
    app.Advance(1);
    EXPECT_EQ(MeshRenderer::All().size(), 0u);
}
