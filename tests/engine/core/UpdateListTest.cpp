// The per-frame lists hold only enabled components: what switching components on and off, and
// creating them, does to an Update walk in progress, and that a component switched off and on
// keeps its place in creation order however long it was off.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/UpdateList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gUpdates;

class Ticker : public Component {
public:
    std::string label;
    std::function<void()> onUpdate;  // run once, at this component's next Update
    void Update() override {
        gUpdates.push_back(label);
        if (auto action = std::move(onUpdate)) {
            onUpdate = nullptr;
            action();
        }
    }
};

/// Four started components, "a" to "d", created in that order.
struct Scene {
    Application app;
    std::vector<Ticker*> tickers;

    Scene() {
        for (const char* label : {"a", "b", "c", "d"}) tickers.push_back(Make(label));
        app.Advance(1);
        gUpdates.clear();
    }
    Ticker* Make(const std::string& label) {
        auto* ticker = GameObject::Create(label)->AddComponent<Ticker>();
        ticker->label = label;
        return ticker;
    }
    std::vector<std::string> Frame() {
        gUpdates.clear();
        app.Advance(1);
        return gUpdates;
    }
};

}  // namespace

TEST(UpdateLists, ChangesDuringAWalkFollowCreationOrder) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> before;  // between frames
        std::function<void(Scene&)> inB;     // during b's Update
        std::vector<std::string> frame, next;
    };
    const Case cases[] = {
        {"switched off ahead of the walk: skipped at once", nullptr,
         [](Scene& t) { t.tickers[2]->SetEnabled(false); }, {"a", "b", "d"}, {"a", "b", "d"}},
        {"switched on ahead of the walk: runs in it", [](Scene& t) { t.tickers[3]->SetEnabled(false); },
         [](Scene& t) { t.tickers[3]->SetEnabled(true); }, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"switched on behind the walk: from the next frame", [](Scene& t) { t.tickers[0]->SetEnabled(false); },
         [](Scene& t) { t.tickers[0]->SetEnabled(true); }, {"b", "c", "d"}, {"a", "b", "c", "d"}},
        {"object deactivated and reactivated ahead: runs once", nullptr,
         [](Scene& t) {
             t.tickers[2]->gameObject()->SetActive(false);
             t.tickers[2]->gameObject()->SetActive(true);
         },
         {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"created during the walk: from the frame after its Start", nullptr,
         [](Scene& t) { t.Make("e"); }, {"a", "b", "c", "d"}, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        if (c.before) {
            c.before(scene);
            scene.Frame();
        }
        scene.tickers[1]->onUpdate = [&] { c.inB(scene); };
        EXPECT_EQ(scene.Frame(), c.frame);
        EXPECT_EQ(scene.Frame(), c.next);
    }
}

TEST(UpdateLists, AComponentOffForLongRejoinsAtItsPlace) {
    Scene scene;
    auto& tickers = scene.tickers;
    // Many switched off and on in a scattered order: the holes are swept out on the way, and
    // each one switched on again still runs at its creation place.
    std::vector<Ticker*> pool;
    for (int i = 0; i < 40; ++i) pool.push_back(scene.Make("p" + std::to_string(i)));
    scene.app.Advance(1);
    for (Ticker* t : pool) t->SetEnabled(false);
    tickers[1]->SetEnabled(false);
    scene.Frame();
    for (int i : {31, 7, 19, 0, 39}) pool[static_cast<std::size_t>(i)]->SetEnabled(true);
    tickers[1]->SetEnabled(true);
    EXPECT_EQ(scene.Frame(), (std::vector<std::string>{"a", "b", "c", "d", "p0", "p7", "p19", "p31", "p39"}));
}

TEST(UpdateList, AWalkNeitherRepeatsNorSkipsWhenEntriesGoInBeforeIt) {
    // Entries 0, 2, 4, … listed; while at 4 the walk lists 1 and 3 behind itself and 5 ahead.
    UpdateList list;
    std::vector<Component*> fake(8);
    for (std::size_t i = 0; i < fake.size(); ++i) fake[i] = reinterpret_cast<Component*>(0x1000 + 0x10 * i);
    for (std::uint64_t i = 0; i < 8; i += 2) list.Add(fake[i], i);
    std::vector<Component*> seen;
    list.Walk(100, [&](Component* c) {
        seen.push_back(c);
        if (c == fake[4]) {
            list.Add(fake[1], 1);
            list.Add(fake[3], 3);
            list.Add(fake[5], 5);
        }
    });
    EXPECT_EQ(seen, (std::vector<Component*>{fake[0], fake[2], fake[4], fake[5], fake[6]}));
    EXPECT_EQ(list.size(), 7u);
}
