/*
 * Checks that component fields written by name in a prefab file reach the live components, and
 * that wrong ones are reported. A fixture starts an application and points resource loading at the
 * test fixtures; the tests then instantiate the Showcase prefab, or compile small JSON nodes, and
 * read the components back. A captured log is the second witness, since a rejected field shows up
 * there as an error. One test leaves prefabs aside and follows how mesh renderers share materials
 * as their looks change.
 */
#include "engine/resources/TestAssetRoot.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Members are built in declaration order and destroyed in reverse, so the application is there
// before the asset root is set and outlives it. GoogleTest makes a new fixture for each test, so
// both start afresh each time.
struct Registration : ::testing::Test {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};

    // The path is looked up from the prefab's root. A missing node and a missing component both
    // give null, so one ASSERT_NE after the call covers either case.
    template <typename C>
    static C* Part(GameObject* showcase, std::string_view path) {
        Transform* node = showcase->transform()->Find(path);
        return node ? node->gameObject()->GetComponent<C>() : nullptr;
    }
};

// Joins the captured lines for a failure message. GoogleTest evaluates what is streamed into an
// expectation only when it fails, so a passing check doesn't pay for this.
std::string AllLines(const LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += line.text + "\n";
    return all;
}

}  // namespace

TEST_F(Registration, PrefabSetsEveryEngineComponentField) {
    // Opened before the load and the instantiation, so errors logged by either are counted.
    LogCapture log;
    GameObject* showcase = Instantiate(Resources::Load<Prefab>("Prefabs/Showcase"));
    ASSERT_NE(showcase, nullptr);
    // A non-null object is not proof enough: bad fields are reported through the log, as
    // BadValuesAreReportedWithTheField relies on.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << AllLines(log);

    auto* camera = Part<Camera>(showcase, "Eye");
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200);
    // The bytes 0x33, 0x66 and 0x99 are 51, 102 and 153, which over 255 give 0.2, 0.4 and 0.6.
    EXPECT_EQ(camera->backgroundColor, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->depth, 2);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    // 5 is binary 101, so bits 0 and 2 are set: the camera draws layers 0 and 2.
    EXPECT_EQ(camera->cullingMask, 5u);

    auto* light = Part<Light>(showcase, "Eye");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);

    auto* filter = Part<MeshFilter>(showcase, "Crate");
    ASSERT_NE(filter, nullptr);
    // Compares the mesh itself, not its shape: the name in the prefab must lead to the shared
    // primitive, not to a duplicate of it.
    EXPECT_EQ(filter->mesh(), Mesh::Primitive(PrimitiveType::Cylinder));
    auto* renderer = Part<MeshRenderer>(showcase, "Crate");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->ResolvedColor(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(renderer->sharedMaterial()->unlit);
    // The renderer has no mesh of its own set here; it has to find the one held by the filter on
    // the same object.
    EXPECT_EQ(renderer->mesh(), filter->mesh().get());

    auto* box = Part<BoxCollider>(showcase, "Crate");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->size(), Vector3(2, 1, 3));
    EXPECT_FLOAT_EQ(box->friction, 0.2f);
    EXPECT_FLOAT_EQ(box->bounciness, 0.5f);
    auto* body = Part<Rigidbody>(showcase, "Crate");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FLOAT_EQ(body->mass, 3);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.25f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(box->attachedRigidbody(), body);

    auto* label = Part<TextMesh>(showcase, "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "128");
    EXPECT_EQ(label->color, (Color{1, 0xCC / 255.0f, 0, 1}));
    EXPECT_FLOAT_EQ(label->characterSize, 0.25f);
    EXPECT_EQ(label->fontSize, 48);
    EXPECT_FALSE(label->bold);
    EXPECT_EQ(label->anchor, TextAnchor::LowerCenter);
    EXPECT_EQ(label->alignment, TextAlignment::Right);
    EXPECT_TRUE(label->faceCamera);

    auto* sparks = Part<ParticleSystem>(showcase, "Sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_FLOAT_EQ(sparks->duration, 2);
    EXPECT_TRUE(sparks->looping);
    EXPECT_FALSE(sparks->playOnAwake);
    EXPECT_FALSE(sparks->isPlaying()) << "playOnAwake is read before the effect awakes";
    EXPECT_FLOAT_EQ(sparks->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(sparks->startLifetime.max, 0.75f);
    // Both ends are 3, so the speed has no spread, unlike the lifetime above, which runs from 0.5
    // to 0.75.
    EXPECT_FLOAT_EQ(sparks->startSpeed.min, 3);
    EXPECT_FLOAT_EQ(sparks->startSpeed.max, 3);
    EXPECT_FLOAT_EQ(sparks->startSize.min, 0.05f);
    EXPECT_FLOAT_EQ(sparks->startSize.max, 0.1f);
    EXPECT_FLOAT_EQ(sparks->endSizeScale, 0.5f);
    EXPECT_EQ(sparks->startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(sparks->endColor, (Color{1, 1, 1, 0.5f}));
    // Vector equality also checks the length and the order of the colours.
    EXPECT_EQ(sparks->randomColors, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_FLOAT_EQ(sparks->gravityModifier, 0.5f);
    EXPECT_FALSE(sparks->simulateInWorldSpace);
    EXPECT_EQ(sparks->maxParticles, 64);
    EXPECT_EQ(sparks->burstCount, 12);
    EXPECT_FLOAT_EQ(sparks->rateOverTime, 4);
    EXPECT_EQ(sparks->shape, ParticleShape::Cone);
    EXPECT_FLOAT_EQ(sparks->shapeRadius, 0.3f);
    EXPECT_FLOAT_EQ(sparks->coneAngle, 15);
    EXPECT_EQ(sparks->renderMode, ParticleRenderMode::Cube);
    EXPECT_FLOAT_EQ(sparks->maxAngularSpeed, 90);
    EXPECT_EQ(sparks->seed, 7u);

    auto* speaker = Part<AudioSource>(showcase, "Speaker");
    ASSERT_NE(speaker, nullptr);
    // Must come before the comparison below: if the sound could not be loaded, both sides there
    // could be null and still match.
    ASSERT_NE(speaker->clip(), nullptr);
    EXPECT_EQ(speaker->clip(), Resources::Load<AudioClip>("Sounds/beep"));
    EXPECT_TRUE(speaker->loop());
    EXPECT_TRUE(speaker->mute());
    EXPECT_FLOAT_EQ(speaker->volume(), 0.25f);
    EXPECT_FALSE(speaker->playOnAwake);
    EXPECT_FALSE(speaker->isPlaying());

    auto* ball = Part<SphereCollider>(showcase, "Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->isTrigger());
    EXPECT_EQ(ball->center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(ball->radius(), 0.75f);
    auto* pill = Part<CapsuleCollider>(showcase, "Pill");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(pill->radius(), 0.3f);
    EXPECT_FLOAT_EQ(pill->height(), 1.8f);
    EXPECT_EQ(pill->direction(), 2);
}

// Copies a live object rather than a prefab, then samples fields of different kinds: shared
// assets, text, ranges, flags and enums.
TEST_F(Registration, CopiesOfALiveTreeKeepEveryRegisteredValue) {
    GameObject* showcase = Instantiate(Resources::Load<Prefab>("Prefabs/Showcase"));
    ASSERT_NE(showcase, nullptr);
    // Opened after the first instantiation, so only errors from making the copy count.
    LogCapture log;
    GameObject* copy = Instantiate(showcase);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << AllLines(log);

    EXPECT_EQ(Part<MeshFilter>(copy, "Crate")->mesh(), Mesh::Primitive(PrimitiveType::Cylinder));
    // The copy must point to the very material of its source; an equal duplicate would fail here.
    EXPECT_EQ(Part<MeshRenderer>(copy, "Crate")->sharedMaterial(), Part<MeshRenderer>(showcase, "Crate")->sharedMaterial());
    EXPECT_EQ(Part<TextMesh>(copy, "Label")->text(), "128");
    // Exact equality suits a value that is copied and never recomputed.
    EXPECT_EQ(Part<ParticleSystem>(copy, "Sparks")->startSize.max, 0.1f);
    EXPECT_EQ(Part<AudioSource>(copy, "Speaker")->clip(), Part<AudioSource>(showcase, "Speaker")->clip());
    EXPECT_FLOAT_EQ(Part<AudioSource>(copy, "Speaker")->volume(), 0.25f);
    EXPECT_TRUE(Part<BoxCollider>(copy, "Crate")->isTrigger());
    EXPECT_EQ(Part<Rigidbody>(copy, "Crate")->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(Part<CapsuleCollider>(copy, "Pill")->direction(), 2);
}

// Soldiers of one colour must keep drawing together, and a tint given to one must not leak
// into the others.
TEST_F(Registration, RenderersOfOneLookShareAMaterialUntilOneIsChanged) {
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    auto* c = GameObject::Create("C")->AddComponent<MeshRenderer>();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    a->SetColor(red);
    b->SetColor(red);
    c->SetColor(red);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // Colouring must move a renderer off the default material, not repaint it, or every renderer
    // still using the default would change too.
    EXPECT_NE(a->sharedMaterial(), Material::Default());
    EXPECT_EQ(Material::Default()->color(), Color::White());

    b->SetColor(blue);
    EXPECT_EQ(a->ResolvedColor(), red);
    EXPECT_EQ(b->ResolvedColor(), blue);
    // Turning b blue moved b to another material and left the red one to a and c.
    EXPECT_EQ(a->sharedMaterial(), c->sharedMaterial());

    // Being unlit is part of the look, so c now leaves a's material although both stay red.
    c->SetUnlit(true);
    EXPECT_FALSE(a->sharedMaterial()->unlit);
    EXPECT_TRUE(c->sharedMaterial()->unlit);
    EXPECT_EQ(c->ResolvedColor(), red);

    // From here a no longer shares, so making it white must not reach b, which is blue through a
    // material of its own.
    a->material()->SetColor(blue);  // a copy of its own
    a->SetColor(Color::White());
    EXPECT_EQ(a->ResolvedColor(), Color::White());
    EXPECT_EQ(b->ResolvedColor(), blue);
    EXPECT_EQ(c->ResolvedColor(), red);

    // A material the game made itself is never swapped behind its back: the renderer copies it.
    auto custom = std::make_shared<Material>("Custom", Color{0, 1, 0, 1});
    b->SetSharedMaterial(custom);
    b->SetColor(red);
    EXPECT_EQ(b->ResolvedColor(), red);
    // The custom material stays green although b, which was given it, now draws red.
    EXPECT_EQ(custom->color(), (Color{0, 1, 0, 1}));

    // Equal colours meet whatever the sign of a zero; a look nobody draws any more is made anew.
    c->SetUnlit(false);
    // -0.0f equals 0.0f but has different bits, so a lookup that compared or hashed raw bytes
    // would give c and d separate materials.
    c->SetColor({-0.0f, 0, 1, 1});
    auto* d = GameObject::Create("D")->AddComponent<MeshRenderer>();
    d->SetColor({0, 0, 1, 1});
    EXPECT_EQ(d->sharedMaterial(), c->sharedMaterial());
    // Runs through 200 short-lived looks with red from 0 to 0.995, destroying each renderer and
    // advancing a frame before the next.
    for (int i = 0; i < 200; ++i) {
        auto* e = GameObject::Create("E")->AddComponent<MeshRenderer>();
        e->SetColor({static_cast<float>(i) / 200, 0.5f, 0.5f, 1});
        Destroy(e->gameObject());
        app.Advance(1);
    }
    // The loop made this same colour at i = 50 (50 / 200 = 0.25) and then destroyed its renderer,
    // so d asks for a look that was in use before and must still get the right colour.
    d->SetColor({0.25f, 0.5f, 0.5f, 1});
    EXPECT_EQ(d->ResolvedColor(), (Color{0.25f, 0.5f, 0.5f, 1}));
    auto* f = GameObject::Create("F")->AddComponent<MeshRenderer>();
    f->SetColor({0.25f, 0.5f, 0.5f, 1});
    EXPECT_EQ(f->sharedMaterial(), d->sharedMaterial());
}

TEST_F(Registration, BadValuesAreReportedWithTheField) {
    // The JSON holds just the faulty field, and expected is a piece of the error text, not the
    // whole message.
    struct Case {
        const char* component;
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {"MeshFilter", R"({"mesh": "Pyramid"})", "unknown primitive mesh \"Pyramid\""},
        {"MeshFilter", R"({"mesh": 3})", "expected the name of a primitive mesh"},
        {"Camera", R"({"clearFlags": "Sky"})", "Sky"},
        {"ParticleSystem", R"({"startSize": {"min": 2, "max": 1}})", "min 2 is above max 1"},
        {"ParticleSystem", R"({"startSpeed": {"low": 1}})", "unknown field"},
        {"ParticleSystem", R"({"startLifetime": "long"})", "expected a number, [min, max]"},
        {"AudioSource", R"({"clip": "Sounds/none"})", "Sounds/none"},
        {"Rigidbody", R"({"constraints": "FreezeEverything"})", "FreezeEverything"},
        {"TextMesh", R"({"anchor": "Middle"})", "Middle"},
        {"CapsuleCollider", R"({"radius": "thin"})", "radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json component = Json::parse(c.json);
        // Adding the type completes the component: the first case becomes {"mesh": "Pyramid",
        // "type": "MeshFilter"}, the sole entry in the node's component list.
        component["type"] = c.component;
        Json node{{"name", "Bad"}, {"components", Json::array({component})}};
        // A new capture for each case, so an error from an earlier one cannot satisfy the checks
        // below.
        LogCapture log;
        auto nodes = CompilePrefabNodes(node, "Prefabs/Bad.json", "Bad");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << AllLines(log);
        // The message must also name the prefab's file, so that whoever edits it knows where to
        // look.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Bad.json")) << AllLines(log);
    }
}

TEST_F(Registration, EveryEngineComponentIsCreatableByName) {
    const char* names[] = {"Transform",    "Camera",       "Light",        "MeshFilter",      "MeshRenderer",
                           "TextMesh",     "ParticleSystem", "AudioSource", "BoxCollider",     "SphereCollider",
                           "CapsuleCollider", "Rigidbody", "NavMeshAgent"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const TypeInfo* type = TypeRegistry::Find(name);
        // A failed ASSERT leaves the whole test, so the names after the first unknown one are not
        // tried.
        ASSERT_NE(type, nullptr);
        // A created object already has its transform, so this kind is checked by creating an
        // object through the type instead of adding a component to one.
        if (type->kind() == TypeKind::Transform) {
            GameObject* object = type->CreateObject("Made", nullptr);
            ASSERT_NE(object, nullptr);
            continue;
        }
        GameObject* object = GameObject::Create("Made");
        Component* made = TypeRegistry::AddComponent(*object, name);
        ASSERT_NE(made, nullptr);
        // Looking up the type from the finished component must lead back to the same entry that
        // the name gave.
        EXPECT_EQ(TypeRegistry::Of(*made), type);
    }
    EXPECT_EQ(TypeRegistry::Find("Collider"), nullptr) << "the abstract collider base is not a prefab type";
}
