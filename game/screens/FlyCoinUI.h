// The overlay that draws coin flights: a few coins burst out of where the coins were earned
// (a button, or a point of the level seen through its camera) and fly to the coin counter of
// the coin bar. It is only decoration: the caller changes the balance first. Flights started
// together share the overlay; its "To" marker shows while any flight is under way. Coins are
// reused from flight to flight.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/GameObjPool.h"
#include "game/screens/FlyCoinUIBase.h"
#include "game/screens/FlyData.h"
#include "game/screens/ResFlyAtt.h"

#include <memory>
#include <string_view>
#include <vector>

class FlyCoinUI : public FlyCoinUIBase {
public:
    static constexpr std::string_view NAME = "FlyCoinUI";
    static constexpr float FlyDelay = 1.0f;
    static constexpr float FlyInterval = 0.1f;
    static constexpr float FlyTime = 0.3f;
    /// The most coins one flight draws.
    static constexpr int MaxFlyCoins = 10;

    /// Flies coins from `fromTrans` to `toTrans` (seen through the two cameras; null: the UI
    /// camera), showing the overlay first if needed. `count` is the amount earned: 1 to 4
    /// fly that many coins, up to 99 fly five, more fly ten. `icon` null keeps the coin
    /// template's own picture.
    static void ShowFlyOneCoin(engine::Transform* fromTrans, engine::Transform* toTrans,
                               std::shared_ptr<engine::Sprite> icon, int count, engine::Camera* fromCamera = nullptr,
                               engine::Camera* toCamera = nullptr);
    /// From now on every coin a soldier picks up (MessageID::COIN_PICKED) flies from the soldier,
    /// seen through the level's camera, to the coin bar; listening twice changes nothing.
    static void ListenForPickedCoins();
    /// The coin sprite "Image/t_qian_1", loaded on first use.
    [[nodiscard]] static const std::shared_ptr<engine::Sprite>& SprCoin();
    /// How long a caller waits after starting a flight before it moves on: 0.1 s per image
    /// under "Content/From", plus FlyDelay and FlyTime.
    [[nodiscard]] static float AllFlyTime();
    /// (`count` below 5, else 5 below 100, else 10) × FlyInterval.
    [[nodiscard]] static float GetAnimationTimeForCount(int count);
    /// How many coins a flight of `count` coins draws.
    [[nodiscard]] static int FlyCoinCount(int count);

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnClose() override;
    void OnDestory() override;

    [[nodiscard]] int FlyCount() const { return flycount; }
    [[nodiscard]] int IdleCoinCount() const { return static_cast<int>(CacheFlyGolds.size()); }
    /// Coin nodes made so far.
    [[nodiscard]] int CreatedCoinCount() const { return _iconPool ? _iconPool->SpawnedCount() : 0; }

    static inline engine::Ref<engine::GameObject> ObjContent;
    static inline engine::Ref<engine::Transform> TranFrom;
    static inline engine::Ref<engine::Transform> TransTo;
    static inline std::vector<engine::Ref<engine::ui::Image>> AllCoin;
    static inline ResFlyAtt _FlyAtt;

private:
    engine::Routine FlyGoldAnimation(FlyData data);
    void FlySingleTrans(const IconTransform& coin, engine::Vector3 start, engine::Vector3 target);
    void RecycleCoin(const IconTransform& coin);
    [[nodiscard]] IconTransform TakeCoin();
    void EndFlight();
    /// Where `node`, seen through `camera` (null: the overlay's own camera), is on the overlay.
    [[nodiscard]] bool LocalPointOf(engine::Transform* node, engine::Camera* camera, engine::Vector3& local) const;

    static inline std::shared_ptr<engine::Sprite> spr_Coin;

    // Idle coins, taken from the back: any idle coin serves, and a vector that keeps its
    // capacity takes no memory as coins come and go, where a queue's blocks would.
    std::vector<IconTransform> CacheFlyGolds;
    int flycount = 0;
    std::unique_ptr<Extend::Pool::GameObjPool> _iconPool;
};
