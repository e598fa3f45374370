/*
 * Tells the type registry about the components the prefab tests use. The macro lines name the
 * types, and each Reflect function pairs the names used in prefab files with member pointers,
 * through which a value can be written without knowing the class. The probe works the other way:
 * its callbacks copy what they can see into plain members and a shared log for a test to read
 * afterwards.
 */
#include "TestComponents.h"
#include "support/TestTypes.h"

namespace fixtures {

// The values are 0, 1 and 7: Angry's number is not its position in this list, so the two cannot be
// mixed up unnoticed.
TEST_ENUM(Mood, Calm, Happy, Angry);
TEST_COMPONENT(TestMarker);
TEST_COMPONENT(TestSpecialMarker);
// This type has no Reflect of its own; the one it inherits takes a TypeBuilder<TestMarker>, not a
// builder for this class.
TEST_COMPONENT(TestPlainMarker);
TEST_COMPONENT(TestAllFields);
TEST_COMPONENT(TestAwakeProbe);
TEST_COMPONENT(TestRect);

void Cue::Reflect(engine::TypeBuilder<Cue>& type) {
    type.Field("name", &Cue::name).Field("clip", &Cue::clip).Field("anchor", &Cue::anchor).Field("beats", &Cue::beats);
}

void TestMarker::Reflect(engine::TypeBuilder<TestMarker>& type) { type.Field("id", &TestMarker::id); }

void TestSpecialMarker::Reflect(engine::TypeBuilder<TestSpecialMarker>& type) {
    // Inherit comes first, which puts id ahead of note in the field list; TypeRegistryTest
    // compares that order.
    type.Inherit<TestMarker>().Field("note", &TestSpecialMarker::note);
}

// Being a static member, this function may name the private secret_. The level goes through
// SetLevel instead of a member pointer, so levelWrites counts how often it was set.
void TestAllFields::Reflect(engine::TypeBuilder<TestAllFields>& type) {
    type.Field("count", &TestAllFields::count)
        .Field("flags", &TestAllFields::flags)
        .Field("big", &TestAllFields::big)
        .Field("speed", &TestAllFields::speed)
        .Field("precise", &TestAllFields::precise)
        .Field("on", &TestAllFields::on)
        .Field("label", &TestAllFields::label)
        .Field("mood", &TestAllFields::mood)
        .Field("moodByNumber", &TestAllFields::moodByNumber)
        .Field("v2", &TestAllFields::v2)
        .Field("v3", &TestAllFields::v3)
        .Field("v4", &TestAllFields::v4)
        .Field("turn", &TestAllFields::turn)
        .Field("tint", &TestAllFields::tint)
        .Field("hex", &TestAllFields::hex)
        .Field("hexAlpha", &TestAllFields::hexAlpha)
        .Field("numbers", &TestAllFields::numbers)
        .Field("words", &TestAllFields::words)
        .Field("points", &TestAllFields::points)
        .Field("switches", &TestAllFields::switches)
        .Field("cues", &TestAllFields::cues)
        .Field("self", &TestAllFields::self)
        .Field("sibling", &TestAllFields::sibling)
        .Field("byRoot", &TestAllFields::byRoot)
        .Field("none", &TestAllFields::none)
        .Field("head", &TestAllFields::head)
        .Field("marker", &TestAllFields::marker)
        .Field("derivedMarker", &TestAllFields::derivedMarker)
        .Field("chain", &TestAllFields::chain)
        .Field("prefab", &TestAllFields::prefab)
        .Field("sprite", &TestAllFields::sprite)
        .Field("sound", &TestAllFields::sound)
        .Field("notes", &TestAllFields::notes)
        .Field("secret", &TestAllFields::secret_)
        .Property("level", &TestAllFields::level, &TestAllFields::SetLevel);
}

std::vector<std::string>& TestAwakeProbe::Log() {
    // One log is shared by all probes and outlives each test, so a test that compares it has to
    // clear it first.
    static std::vector<std::string> log;
    return log;
}

void TestAwakeProbe::Awake() {
    seenValue = value;
    // Three outcomes stay apart: -1 means Awake has not run, -2 that it ran while other was empty,
    // and another value is normally the marker's id.
    seenOtherId = other ? other->id : -2;
    seenChildren = transform()->childCount();
    seenParent = transform()->parent() != nullptr;
    Log().push_back(name() + ".Awake");
}

void TestAwakeProbe::OnEnable() { Log().push_back(name() + ".OnEnable"); }

void TestAwakeProbe::Reflect(engine::TypeBuilder<TestAwakeProbe>& type) {
    type.Field("value", &TestAwakeProbe::value).Field("other", &TestAwakeProbe::other);
}

void TestRect::Reflect(engine::TypeBuilder<TestRect>& type) { type.Field("size", &TestRect::size); }

}  // namespace fixtures
