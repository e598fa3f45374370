/*
 * Checks the MessageCenter bus: calling order, repeated registration, matching of argument types,
 * changes to the list during a send, nested sends and exceptions. The bus is static state shared
 * by the tests, so the fixture clears it before and after each one. Bind wraps a method and an
 * object into a callback, and two callbacks made from the same pair count as equal. The listeners
 * add their names to gCalls, which therefore records who was called and in what order.
 */
#include "game/core/MessageCenter.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/MessageID.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using Extend::Event::Bind;
using Extend::Event::Callback;

namespace {

std::vector<std::string> gCalls;

struct Listener {
    std::string name;
    int lastCoin = 0;
    void OnCoin(int coin) {
        lastCoin = coin;
        gCalls.push_back(name);
    }
    void OnPlain() { gCalls.push_back(name); }
};

// A view listening while shown, as the coin bar does.
class CoinBar : public engine::Component {
public:
    void OnCoin(int) {}
};

struct MessageCenterTest : ::testing::Test {
    void SetUp() override {
        MessageCenter::Clear();
        gCalls.clear();
    }
    // The callbacks refer to listeners that are locals of the test and are already gone here, so
    // none may remain registered for a later send.
    void TearDown() override { MessageCenter::Clear(); }
};

}  // namespace

TEST_F(MessageCenterTest, NewestListenerHearsFirstAndAnEqualCallbackRegistersOnce) {
    Listener a{"a"}, b{"b"};
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(&a));
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(&b));
    // Equal to the first registration, so it is ignored and does not move a to the front either:
    // the order stays b, a.
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(&a));
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 120);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a.lastCoin, 120);
    EXPECT_EQ(b.lastCoin, 120);

    // A freshly made callback for the same method and object unsubscribes.
    MessageCenter::RemoveListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(&b));
    gCalls.clear();
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a"}));
}

TEST_F(MessageCenterTest, AListenerOfAnotherTypeIsSkippedWithTheMismatchErrorLine) {
    // CoinBar is a component and needs a game object, so this test runs with an Application.
    engine::Application app;
    auto* bar = engine::GameObject::Create("CoinBar")->AddComponent<CoinBar>();
    Listener plain{"plain"}, skin{"skin"};
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&CoinBar::OnCoin>(bar));
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnPlain>(&plain));
    MessageCenter::AddListener(MessageID::CHANGE_SKIN, Bind<&Listener::OnCoin>(&skin));

    engine::LogCapture capture;
    // Sent without an argument, which fits OnPlain but not CoinBar::OnCoin(int). The plain
    // listener is newer and is called first; the bar is then skipped with one error line.
    MessageCenter::SendMessage(MessageID::UPDATE_COIN);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    // The text says that the arguments sent do not match the receiving method. A component is
    // named with its object and its class, as in "CoinBar (CoinBar)"; a plain object such as the
    // skin listener below has only its class name.
    EXPECT_EQ(capture.Lines()[0].text,
              "事件发送参数与接收方法不匹配=>MsgName:UPDATE_COIN,TargetName:CoinBar (CoinBar),MethodName:OnCoin");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"plain"}));

    // The argument types must match exactly: a skin id is sent as an unsigned number.
    capture.Clear();
    MessageCenter::SendMessage(MessageID::CHANGE_SKIN, std::uint32_t{7});
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text,
              "事件发送参数与接收方法不匹配=>MsgName:CHANGE_SKIN,TargetName:Listener,MethodName:OnCoin");
}

TEST_F(MessageCenterTest, ListenersChangingTheListDuringASendDoNotDisturbIt) {
    Listener first{"first"}, second{"second"}, late{"late"};
    // A local struct cannot use the locals of the test, so the two listeners are passed in as
    // pointers.
    struct Mutator {
        Listener* late;
        Listener* second;
        void OnCoin(int) {
            gCalls.push_back("mutator");
            MessageCenter::RemoveListener(MessageID::UPDATE_COIN, Bind<&Mutator::OnCoin>(this));
            MessageCenter::RemoveListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(second));
            MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(late));
        }
    } mutator{&late, &second};
    // The newest is called first, so the planned order is mutator, second, first.
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(&first));
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Listener::OnCoin>(&second));
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Bind<&Mutator::OnCoin>(&mutator));

    // The mutator, called first, removes itself and the not yet called `second`, and adds
    // `late`, which this send does not reach; `first` is called exactly once.
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"mutator", "first"}));
    // Three listeners less the two removed plus late leaves 2.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_COIN), 2u);

    gCalls.clear();
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 2);
    // late is the newest entry by now, so it is called before first.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late", "first"}));
}

TEST_F(MessageCenterTest, AListenerMaySendAgainAndAThrowingListenerLeavesTheBusUsable) {
    int depth = 0;
    // Each call sends n - 1 from inside the running send until n reaches 0. Starting with 3, the
    // listener is called for 3, 2, 1 and 0, which makes a depth of 4.
    const Callback<int> echo([&](int n) {
        ++depth;
        if (n > 0) MessageCenter::SendMessage(MessageID::UPDATE_ROLE_NUMBER, n - 1);
    });
    MessageCenter::AddListener(MessageID::UPDATE_ROLE_NUMBER, echo);
    MessageCenter::SendMessage(MessageID::UPDATE_ROLE_NUMBER, 3);
    EXPECT_EQ(depth, 4);

    bool throwNow = true;
    const Callback<> thrower([&] {
        if (throwNow) throw std::runtime_error("listener failed");
    });
    MessageCenter::AddListener(MessageID::LEVEL_ROAD_FINISH, thrower);
    // The exception passes through SendMessage to the sender, so a sender has to expect whatever
    // its listeners throw.
    EXPECT_THROW(MessageCenter::SendMessage(MessageID::LEVEL_ROAD_FINISH), std::runtime_error);
    // A removal right after still takes effect, and other sends still arrive.
    MessageCenter::RemoveListener(MessageID::LEVEL_ROAD_FINISH, thrower);
    // The count falls to 0 at once, so the send that was cut short does not hold back the removal.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::LEVEL_ROAD_FINISH), 0u);
    MessageCenter::SendMessage(MessageID::UPDATE_ROLE_NUMBER, 0);
    // Sending 0 calls echo once more without a nested send: 4 + 1 = 5.
    EXPECT_EQ(depth, 5);
}

TEST_F(MessageCenterTest, RemovingFromAnUnusedNameCreatesNoList) {
    Listener a{"a"};
    MessageCenter::RemoveListener(MessageID::UPDATE_DAMAGE_LV, Bind<&Listener::OnCoin>(&a));
    EXPECT_FALSE(MessageCenter::HasList(MessageID::UPDATE_DAMAGE_LV));
    MessageCenter::SendMessage(MessageID::UPDATE_DAMAGE_LV, 3);  // dropped silently
    EXPECT_TRUE(gCalls.empty());

    // A list stays, empty, once its last listener has gone.
    MessageCenter::AddListener(MessageID::UPDATE_DAMAGE_LV, Bind<&Listener::OnCoin>(&a));
    MessageCenter::RemoveListener(MessageID::UPDATE_DAMAGE_LV, Bind<&Listener::OnCoin>(&a));
    EXPECT_TRUE(MessageCenter::HasList(MessageID::UPDATE_DAMAGE_LV));
    // HasList tells whether a list exists and ListenerCount how many entries it has, so an emptied
    // name gives true and 0.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_DAMAGE_LV), 0u);
}
