// The prize wheel itself: the prizes in sector order, saved under "Roulette_awardList" so the
// wheel survives restarts, the sectors that show them, and the spin. The prize is decided
// before the wheel turns — the first prize of the highest weight — and the spin only lands
// inside its sector, at a random angle, after twenty turns that slow to a stop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/tween/AnimationCurve.h"
#include "game/persistence/PrefsString.h"
#include "game/screens/FanShapedItem.h"
#include "game/screens/RouletteConfig.h"
#include "game/screens/RouletteItemInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RouletteContent : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RouletteContent>& type);

    static constexpr std::string_view AwardListKey = "Roulette_awardList";
    /// Whole turns the wheel makes before it stops, in degrees.
    static constexpr int SpinDegrees = 7200;

    /// The sector list holds only the template; the saved prizes are read.
    void Init();
    /// The saved prizes when there are any; otherwise a fresh list. Unreadable text is kept
    /// aside under "Roulette_awardList.corrupt" and the wheel starts fresh.
    void LoadAwardList();
    /// Refreshes the prizes, then lays out the sectors.
    void Show();
    /// Builds a fresh wheel when no prize is left, otherwise swaps item prizes the player has
    /// come to own for other items (or coins); saves the list.
    void InitAwardList();
    /// One sector per prize, gliding to its place; sectors left over fade away.
    void InitRoulette();
    /// Chooses the prize and turns the wheel to land in its sector; OnRotateComplete follows.
    void Play(bool isFree);
    /// The first prize of the highest weight (0 when no weight is above 0).
    void RandomAwardIndex();
    /// The won sector goes beneath the others and to the end of the list; the prize leaves the
    /// wheel when the config says so; then OnSpinComplete.
    void OnRotateComplete();
    void SaveAwardList();

    /// The saved text of `list`: {"list": [{"Weight": w, "Type": t, "Num": n}, ...]}.
    [[nodiscard]] static std::string ToJson(const std::vector<RouletteItemInfo>& list);
    /// The prizes in `text`, or nullopt with `error` saying why it cannot be read.
    [[nodiscard]] static std::optional<std::vector<RouletteItemInfo>> FromJson(std::string_view text, std::string& error);

    [[nodiscard]] const std::vector<RouletteItemInfo>& AwardList() const { return _awardList; }
    [[nodiscard]] const std::vector<engine::Ref<FanShapedItem>>& FanItems() const { return _fanItemList; }
    [[nodiscard]] int AwardIndex() const { return _awardIndex; }

    RouletteConfig _config;
    engine::Ref<FanShapedItem> _fanItem;
    engine::AnimationCurve _rotateCurve;
    float _rotateDuration = 10;
    std::function<void(const RouletteItemInfo&)> OnSpinComplete;

private:
    /// Takes a random id out of _awardSkins; false when none is left.
    bool DrawAwardSkin(int& id);

    std::vector<engine::Ref<FanShapedItem>> _fanItemList;
    std::vector<RouletteItemInfo> _awardList;
    std::unique_ptr<Extend::PlayerPrefsValues::PrefsString> _awardListStr;
    std::vector<int> _awardSkins;
    int _awardIndex = 0;
};
