/*
 * Draws coins that fly from one place to another on an overlay. ShowFlyOneCoin opens the overlay
 * if needed and starts one FlyGoldAnimation routine per request on the overlay's root. The routine
 * turns both ends into points local to that root, takes coins from the idle list or the pool, and
 * launches them one after another. Each coin then runs on its own tweens, whose last callback puts
 * it back on the idle list. flycount tells how many routines are under way and so when the marker
 * may be hidden.
 */
#include "game/screens/FlyCoinUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <fmt/format.h>

#include <array>

namespace {
void FlyPickedCoin(engine::Transform* soldier) {
    FlyCoinUI::ShowFlyOneCoin(soldier, GameBaseUI::TransCoin.Get(), FlyCoinUI::SprCoin(), 1, engine::Camera::main());
}
}  // namespace

void FlyCoinUI::ListenForPickedCoins() {
    MessageCenter::AddListener(MessageID::COIN_PICKED, Extend::Event::Bind<&FlyPickedCoin>());
}

void FlyCoinUI::ShowFlyOneCoin(engine::Transform* fromTrans, engine::Transform* toTrans,
                               std::shared_ptr<engine::Sprite> icon, int count, engine::Camera* fromCamera,
                               engine::Camera* toCamera) {
    UIManager& ui = UIManager::Instance();
    if (!ui.IsTheUIShowing(NAME)) ui.ShowGameUI(NAME);
    // The view is looked up again after the show request; if it is still not there, the flight is
    // dropped without a message.
    auto* view = dynamic_cast<FlyCoinUI*>(ui.GetUIByName(NAME));
    if (!view || !view->Tran_UIRoot) return;
    FlyData data;
    data.mCount = count;
    data.mFromCamera = fromCamera;
    data.mToCamera = toCamera;
    data.mFromTrans = fromTrans;
    data.mTargetTrans = toTrans;
    data.mIconSprite = std::move(icon);
    // The flight belongs to the overlay it is drawn on, which lives on the persistent UI root:
    // it outlives scene loads and ends with the overlay.
    view->Tran_UIRoot->StartRoutine(view->FlyGoldAnimation(std::move(data)));
}

const std::shared_ptr<engine::Sprite>& FlyCoinUI::SprCoin() {
    // The sprite is kept in a static after the first load. A load that gives null is tried again
    // on the next call.
    if (!spr_Coin) spr_Coin = engine::Resources::Load<engine::Sprite>(fmt::format("Image/{}", "t_qian_1"));
    return spr_Coin;
}

// AllCoin is filled by OnInitialize, so the result depends on the overlay having been set up: ten
// images give 10 × 0.1 + 1 + 0.3 = 2.3 s, an empty list 1.3 s.
float FlyCoinUI::AllFlyTime() { return static_cast<float>(AllCoin.size()) * FlyInterval + FlyDelay + FlyTime; }

int FlyCoinUI::FlyCoinCount(int count) {
    // 4 gives 4, 5 and 99 give 5, and 100 gives 10. Zero or a negative count passes through, and
    // the loop in FlyGoldAnimation then launches nothing.
    if (count < 5) return count;
    return count < 100 ? 5 : MaxFlyCoins;
}

float FlyCoinUI::GetAnimationTimeForCount(int count) { return static_cast<float>(FlyCoinCount(count)) * FlyInterval; }

void FlyCoinUI::OnInitialize(engine::Transform* uiRoot) {
    FlyCoinUIBase::OnInitialize(uiRoot);
    ObjContent = Gobj_Content;
    TranFrom = Gobj_From ? Gobj_From->transform() : nullptr;
    TransTo = Gobj_To ? Gobj_To->transform() : nullptr;
    AllCoin.clear();
    if (engine::GameObject* from = Gobj_From.Get())
        for (engine::ui::Image* image : from->GetComponentsInChildren<engine::ui::Image>(true))
            if (image->gameObject() != from) AllCoin.emplace_back(image);
    if (engine::GameObject* content = Gobj_Content.Get()) content->SetActive(false);
    if (engine::GameObject* to = Gobj_To.Get()) to->SetActive(false);
    // The coins of the largest flight are made with the overlay, not by the first flight.
    if (!_iconPool && Gobj_CoinItem)
        _iconPool = Extend::Pool::GameObjPool::CreateFromTemplete(Gobj_CoinItem.Get(), MaxFlyCoins, true);
    // Room for four of the largest flights at once, 40 coins; more still work but may make the
    // list grow.
    CacheFlyGolds.reserve(MaxFlyCoins * 4);
    // Flying coins move under the overlay's root.
    uiRoot->ReserveChildren(static_cast<std::size_t>(uiRoot->childCount() + MaxFlyCoins * 4));
}

void FlyCoinUI::OnClose() {
    // Closing the overlay ends its flights' routines; the marker must not wait for them.
    flycount = 0;
    if (engine::GameObject* to = Gobj_To.Get()) to->SetActive(false);
}

void FlyCoinUI::OnDestory() {
    // Coins still flying call back into this controller; their nodes go only at the frame's end.
    if (engine::Transform* root = Tran_UIRoot.Get())
        for (int i = 0; i < root->childCount(); ++i) engine::tween::Kill(root->GetChild(i));
    CacheFlyGolds.clear();
    if (_iconPool) _iconPool->CleanPool(true);
    _iconPool.reset();
    AllCoin.clear();
}

bool FlyCoinUI::LocalPointOf(engine::Transform* node, engine::Camera* camera, engine::Vector3& local) const {
    auto* root = engine::ui::AsRect(Tran_UIRoot.Get());
    if (!node || !root) return false;
    engine::Camera* uiCamera = engine::ui::RectTransformUtility::CanvasCamera(*root);
    // The point goes from world to screen through the camera that sees the node, then from screen
    // to overlay through the canvas's camera. The two differ for a node in the level.
    const engine::Vector2 screen =
        engine::ui::RectTransformUtility::WorldToScreenPoint(camera ? camera : uiCamera, node->position());
    engine::Vector2 point{};
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, uiCamera, point))
        return false;
    local = {point.x, point.y, 0};
    return true;
}

IconTransform FlyCoinUI::TakeCoin() {
    while (!CacheFlyGolds.empty()) {
        IconTransform coin = CacheFlyGolds.back();
        CacheFlyGolds.pop_back();
        // A listed coin whose node has since been destroyed is thrown away here, and the search
        // goes on with the next one.
        if (coin.trans) return coin;
    }
    if (!_iconPool) {
        if (!Gobj_CoinItem) return {};
        _iconPool = Extend::Pool::GameObjPool::CreateFromTemplete(Gobj_CoinItem.Get(), MaxFlyCoins, true);
    }
    engine::GameObject* made = _iconPool->Spawn(true);
    if (!made) return {};
    made->transform()->SetParent(Tran_UIRoot.Get(), false);
    made->transform()->SetLocalPosition(engine::Vector3(0));
    // The coin stays hidden until FlySingleTrans has put it at its start; otherwise it would show
    // at the root's origin while it waits its turn.
    made->SetActive(false);
    IconTransform coin;
    coin.trans = made->transform();
    coin.image = made->GetComponentInChildren<engine::ui::Image>(true);
    if (!coin.image) engine::Log::Error("FlyCoinUI: the coin template \"Content/CoinItem\" has no image child");
    return coin;
}

engine::Routine FlyCoinUI::FlyGoldAnimation(FlyData data) {
    if (engine::GameObject* to = Gobj_To.Get()) to->SetActive(true);
    // Counted before the places are checked, because EndFlight below runs even when one of them
    // cannot be found.
    ++flycount;
    engine::Vector3 start{}, target{};
    // Both ends are measured once, so every coin of the flight uses the same two points even if
    // the soldier moves on.
    if (LocalPointOf(data.mFromTrans.Get(), data.mFromCamera.Get(), start) &&
        LocalPointOf(data.mTargetTrans.Get(), data.mToCamera.Get(), target)) {
        const int n = FlyCoinCount(data.mCount);
        // Held in the routine's own (pooled) frame: a coin picked up mid-level allocates nothing.
        std::array<IconTransform, MaxFlyCoins> coins{};
        std::size_t taken = 0;
        // All coins are taken before the first wait, so a flight starting in between cannot get
        // the same ones. If no more can be made, the flight goes on with fewer.
        for (int i = 0; i < n && taken < coins.size(); ++i) {
            IconTransform coin = TakeCoin();
            if (coin.trans) coins[taken++] = coin;
        }
        for (std::size_t i = 0; i < taken; ++i) {
            const IconTransform& coin = coins[i];
            if (engine::ui::Image* image = coin.image.Get(); image && data.mIconSprite) {
                image->SetSprite(data.mIconSprite);
                image->SetNativeSize();
            }
            if (engine::Transform* trans = coin.trans.Get()) trans->SetLocalScale(engine::Vector3(1));
            FlySingleTrans(coin, start, target);
            co_await engine::WaitForSeconds{_FlyAtt.flyInterval};
        }
        // The end is timed rather than reported by the coins, so the marker does not depend on
        // their callbacks.
        co_await engine::WaitForSeconds{FlyDelay + _FlyAtt.scaleTimer + _FlyAtt.delayTimer};
    }
    EndFlight();
}

void FlyCoinUI::EndFlight() {
    // With two flights overlapping, the first to end leaves 1 and the marker stays. The clamp
    // keeps the count from going below zero after OnClose has reset it.
    flycount -= 1;
    if (flycount <= 0) {
        flycount = 0;
        if (engine::GameObject* to = Gobj_To.Get()) to->SetActive(false);
    }
}

void FlyCoinUI::FlySingleTrans(const IconTransform& coin, engine::Vector3 start, engine::Vector3 target) {
    engine::Transform* trans = coin.trans.Get();
    if (!trans) return;
    engine::tween::Kill(trans);
    trans->SetAsFirstSibling();
    trans->SetLocalPosition(start);
    // The previous flight ended by shrinking this coin to nothing, so its scale must be restored
    // before it shows again.
    trans->SetLocalScale(engine::Vector3(1));
    trans->gameObject()->SetActive(true);
    const engine::Vector3 offset{engine::Random::Range(_FlyAtt.minX, _FlyAtt.maxX),
                                 engine::Random::Range(_FlyAtt.minY, _FlyAtt.maxY), 0};
    engine::tween::LocalMove(trans, start + offset, _FlyAtt.scaleTimer);
    // Both moves write the same position. The delay covers the whole first move plus a pause, so
    // the flight to the target starts only after the coin has reached its random offset.
    engine::tween::LocalMove(trans, target, _FlyAtt.flyTimer)
        .SetDelay(_FlyAtt.scaleTimer + _FlyAtt.delayTimer)
        .SetEase(_FlyAtt.easeType)
        .OnComplete([this, coin] {
            // The callbacks hold their own copy of the coin, since they run after this call has
            // returned and its reference parameter may no longer be valid.
            engine::tween::Scale(coin.trans.Get(), 0.0f, _FlyAtt.scaleCloseTimer)
                .SetEase(engine::Ease::InBack)
                .OnComplete([this, coin] { RecycleCoin(coin); });
        });
}

void FlyCoinUI::RecycleCoin(const IconTransform& coin) {
    if (engine::Transform* trans = coin.trans.Get()) trans->gameObject()->SetActive(false);
    // The coin goes to the idle list and not back to the pool, so the pool is asked again only
    // when no idle coin is left.
    CacheFlyGolds.push_back(coin);
}
