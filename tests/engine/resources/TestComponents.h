// Components and records registered for the prefab tests: one field of every kind the prefab
// reader supports, inheritance of registered fields, and a probe of what Awake sees.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fixtures {

enum class Mood { Calm, Happy, Angry = 7 };

struct Cue {
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::Transform> anchor;
    std::vector<int> beats;
    static void Reflect(engine::TypeBuilder<Cue>& type);
};

class TestMarker : public engine::Component {
public:
    int id = 0;
    static void Reflect(engine::TypeBuilder<TestMarker>& type);
};

class TestSpecialMarker : public TestMarker {
public:
    std::string note;
    static void Reflect(engine::TypeBuilder<TestSpecialMarker>& type);
};

/// Declares no Reflect: it inherits TestMarker's fields.
class TestPlainMarker : public TestMarker {};

class TestAllFields : public engine::Component {
public:
    int count = 0;
    unsigned int flags = 0;
    std::int64_t big = 0;
    float speed = 0;
    double precise = 0;
    bool on = false;
    std::string label;
    Mood mood = Mood::Calm;
    Mood moodByNumber = Mood::Calm;
    engine::Vector2 v2{0, 0};
    engine::Vector3 v3{0, 0, 0};
    engine::Vector4 v4{0, 0, 0, 0};
    engine::Quaternion turn{1, 0, 0, 0};
    engine::Color tint, hex, hexAlpha;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<engine::Vector3> points;
    std::vector<bool> switches;
    std::vector<Cue> cues;
    engine::Ref<engine::GameObject> self, sibling, byRoot, none;
    engine::Ref<engine::Transform> head;
    engine::Ref<TestMarker> marker, derivedMarker;
    std::vector<engine::Ref<engine::Transform>> chain;
    std::shared_ptr<engine::Prefab> prefab;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::AudioClip> sound;
    std::shared_ptr<engine::TextAsset> notes;

    [[nodiscard]] int level() const { return level_; }
    void SetLevel(int value) {
        level_ = value;
        ++levelWrites;
    }
    int levelWrites = 0;
    [[nodiscard]] int secret() const { return secret_; }
    void SetSecret(int value) { secret_ = value; }

    static void Reflect(engine::TypeBuilder<TestAllFields>& type);

private:
    int secret_ = 0;  // private, registered from inside the class
    int level_ = 0;
};

/// Records what it could see when it woke up.
class TestAwakeProbe : public engine::Component {
public:
    int value = 0;
    engine::Ref<TestMarker> other;

    int seenValue = -1, seenOtherId = -1, seenChildren = -1;
    bool seenParent = false;
    static std::vector<std::string>& Log();

    void Awake() override;
    void OnEnable() override;
    static void Reflect(engine::TypeBuilder<TestAwakeProbe>& type);
};

/// A transform type of its own, as the UI's rect transform will be.
class TestRect : public engine::Transform {
public:
    engine::Vector2 size{100, 100};
    static void Reflect(engine::TypeBuilder<TestRect>& type);
};

/// Never registered: clones leave it out.
class Unregistered : public engine::Component {};

}  // namespace fixtures
