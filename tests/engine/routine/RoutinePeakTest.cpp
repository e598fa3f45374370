// A level's busiest moment is rarely its first: a few more routines at once than ever before must
// still find their frames pooled.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class Crowd : public Component {
public:
    int settled = 0;
    Routine Settle() {
        co_await WaitForSeconds{0.05f};
        co_await NextFrame{};
        ++settled;
    }
    void Wave(Application& app, int routines) {
        for (int i = 0; i < routines; ++i) StartRoutine(Settle());
        app.Advance(10);
    }
};

}  // namespace

TEST(RoutinePeak, ALittleBusierThanEverBeforeDoesNotAllocate) {
    Application app;
    auto* crowd = GameObject::Create("Crowd")->AddComponent<Crowd>();
    app.Advance(1);
    crowd->Wave(app, 20);
    crowd->Wave(app, 20);

    testsupport::AllocationCount counter;
    crowd->Wave(app, 26);
    const long allocations = counter.Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(crowd->settled, 66);
}
