// One frame walks every engine service in a fixed order; game code relies on it (physics events
// before Update, tweens before LateUpdate, end-of-frame routines before destroyed objects go).
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gLog;

class Probe : public Component {
public:
    // Stays false through the two warm-up frames, so their FixedUpdate, Update and LateUpdate
    // leave no entries. OnTriggerEnter is not held back by it, so an overlap that came too early
    // would show up in the log.
    bool armed = false;
    void FixedUpdate() override {
        if (armed) gLog.push_back("FixedUpdate");
    }
    void OnTriggerEnter(Collider*) override { gLog.push_back("OnTriggerEnter"); }
    void Update() override {
        if (armed) gLog.push_back("Update");
    }
    void LateUpdate() override {
        if (armed) gLog.push_back("LateUpdate");
    }

    // A routine logs when it is resumed, not when it is started, so the place of its entry shows
    // when the engine wakes that kind of wait.
    Routine AfterFixedStep() {
        co_await WaitForFixedUpdate{};
        gLog.push_back("WaitForFixedUpdate");
    }
    Routine NextFrameThenEnd() {
        co_await NextFrame{};
        gLog.push_back("NextFrame");
        co_await WaitForEndOfFrame{};
        gLog.push_back("WaitForEndOfFrame");
    }
};

class Starter : public Component {
public:
    void Start() override { gLog.push_back("Start"); }
};

}  // namespace

TEST(FrameOrder, EveryServiceRunsAtItsPlaceInTheFrame) {
    Application app;
    gLog.clear();

    auto* probeObject = GameObject::Create("probe");
    auto* probe = probeObject->AddComponent<Probe>();
    probeObject->AddComponent<SphereCollider>()->SetTrigger(true);
    probeObject->AddComponent<Rigidbody>()->isKinematic = true;
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>();
    // With 50 fixed steps a second, one falls at 0.02 s and the next at 0.04 s. Two frames reach
    // 0.033 s and take the first; the measured frame reaches 0.05 s and takes the second.
    app.Advance(2);  // everything started, no overlap yet

    // The next frame (1/60 s after 2/60 s) holds exactly one fixed step.
    probe->armed = true;
    wall->transform()->SetPosition({0, 0, 0});
    // Made after the warm-up, so its Start falls inside the measured frame.
    GameObject::Create("late")->AddComponent<Starter>();
    probe->StartRoutine(probe->AfterFixedStep());
    probe->StartRoutine(probe->NextFrameThenEnd());
    // Ten seconds outlast the frame, and back-to-back calls of the setter fold into one entry, so
    // the log tests the tween's place and not how often it is set.
    tween::FloatTo(probe, 0.0f, 1.0f, 10.0f, [](float) {
        if (gLog.empty() || gLog.back() != "Tween") gLog.push_back("Tween");
    });
    Destroy(GameObject::Create("doomed"));
    app.Advance(1);

    const std::vector<std::string> expected{"FixedUpdate", "OnTriggerEnter", "WaitForFixedUpdate", "Start",
                                            "Update",      "NextFrame",      "Tween",              "LateUpdate",
                                            "WaitForEndOfFrame"};
    EXPECT_EQ(gLog, expected);
    EXPECT_FALSE(GameObject::Find("doomed")) << "destroyed objects are gone at the end of the frame";
}
