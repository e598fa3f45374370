/*
 * Keeps prizes and sectors in step by index: prize i of _awardList is shown by sector i of
 * _fanItemList. Init has to come first, since it puts the template in the sector list and opens
 * the saved text. Show then refreshes the prizes and lays out the sectors; Play picks the prize
 * and turns the wheel, and OnRotateComplete reports the prize through OnSpinComplete. After a spin
 * the two lists can differ in length or order until Show runs again.
 */
#include "game/screens/RouletteContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/config/ShopData.h"
#include "game/core/CommonFunction.h"
#include "game/persistence/SavedRecord.h"
#include "game/persistence/SkinManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>


void RouletteContent::Reflect(engine::TypeBuilder<RouletteContent>& type) {
    type.Field("_config", &RouletteContent::_config)
        .Field("_fanItem", &RouletteContent::_fanItem)
        .Field("_rotateCurve", &RouletteContent::_rotateCurve)
        .Field("_rotateDuration", &RouletteContent::_rotateDuration);
}

// An empty list gives {"list":[]}, which FromJson accepts as a wheel with no prizes.
std::string RouletteContent::ToJson(const std::vector<RouletteItemInfo>& list) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const RouletteItemInfo& info : list)
        items.push_back({{"Weight", info.Weight}, {"Type", static_cast<int>(info.Type)}, {"Num", info.Num}});
    return nlohmann::ordered_json{{"list", items}}.dump();
}

// One bad entry refuses the whole text; the prizes read before it are not returned.
std::optional<std::vector<RouletteItemInfo>> RouletteContent::FromJson(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> root = SavedRecord::ParseObject(text, error);
    if (!root) return std::nullopt;
    const auto list = root->find("list");
    if (list == root->end() || !list->is_array()) {
        error = "\"list\" is missing or not a list";
        return std::nullopt;
    }
    std::vector<RouletteItemInfo> prizes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        // Only a JSON integer counts: 5 passes, while 5.0, "5" or an absent name gives nullopt.
        const auto whole = [&entry](const char* name) {
            const auto it = entry.find(name);
            return it != entry.end() && it->is_number_integer() ? std::optional<int>(it->get<int>()) : std::nullopt;
        };
        const std::optional<int> weight = entry.is_object() ? whole("Weight") : std::nullopt;
        // A missing type becomes -1, which the check below refuses like any value other than 0 and
        // 1.
        const int type = entry.is_object() ? whole("Type").value_or(-1) : -1;
        const std::optional<int> num = entry.is_object() ? whole("Num") : std::nullopt;
        if (!weight || !num || (type != 0 && type != 1)) {
            error = fmt::format("prize {} is not {{\"Weight\", \"Type\" 0 or 1, \"Num\"}}: {}", i, entry.dump());
            return std::nullopt;
        }
        prizes.push_back({.Weight = *weight, .Type = static_cast<EAwardType>(type), .Num = *num});
    }
    return prizes;
}

void RouletteContent::Init() {
    _fanItemList.clear();
    if (_fanItem) _fanItemList.push_back(_fanItem);
    else engine::Log::Error("RouletteContent on \"{}\": no sector template (_fanItem)", gameObject()->name());
    LoadAwardList();
}

void RouletteContent::LoadAwardList() {
    _awardListStr = std::make_unique<Extend::PlayerPrefsValues::PrefsString>(std::string(AwardListKey), "");
    _awardList.clear();
    const std::string text = _awardListStr->GetValue();
    if (!text.empty()) {
        std::string error;
        if (std::optional<std::vector<RouletteItemInfo>> saved = FromJson(text, error))
            _awardList = std::move(*saved);
        else
            SavedRecord::ReplaceUnreadable(*_awardListStr, error, ToJson({}));
    }
    // Reached with no saved text, with unreadable text and with a saved list whose prizes are all
    // gone; each case gets a fresh wheel.
    if (_awardList.empty()) InitAwardList();
}

void RouletteContent::Show() {
    InitAwardList();
    InitRoulette();
}

bool RouletteContent::DrawAwardSkin(int& id) {
    if (_awardSkins.empty()) return false;
    // The pick is used directly as an index, so the upper bound has to be exclusive.
    const int pick = CommonFunction::Random.Next(0, static_cast<int>(_awardSkins.size()));
    id = _awardSkins[static_cast<std::size_t>(pick)];
    _awardSkins.erase(_awardSkins.begin() + pick);
    return true;
}

void RouletteContent::InitAwardList() {
    SkinManager::Instance().GetLockData(_awardSkins, Config::EShopType::Other, false);
    if (_awardList.empty()) {
        _awardList = _config.RouletteItems;
        // The lowest weights come to the front and become the items. With weights 50, 10, 30 and
        // an AwardSkinCount of 1 the order is 10, 30, 50, and the prize of weight 10 turns into an
        // item, the last to be won when won prizes leave the wheel.
        std::stable_sort(_awardList.begin(), _awardList.end(),
                         [](const RouletteItemInfo& a, const RouletteItemInfo& b) { return a.Weight < b.Weight; });
        const std::size_t items = static_cast<std::size_t>(std::max(0, _config.AwardSkinCount));
        for (std::size_t i = 0; i < std::min(items, _awardList.size()); ++i) {
            int id = 0;
            // With no unowned item left, the remaining prizes stay as authored.
            if (!DrawAwardSkin(id)) break;
            _awardList[i].Type = EAwardType::Skin;
            _awardList[i].Num = id;
        }
        // Swaps each place with a random one at or after it, so a sector's place does not follow
        // from its weight. Writing i + 1 < size() keeps an empty list from wrapping below zero.
        for (std::size_t i = 0; i + 1 < _awardList.size(); ++i) {
            const int pick = CommonFunction::Random.Next(static_cast<int>(i), static_cast<int>(_awardList.size()));
            std::swap(_awardList[i], _awardList[static_cast<std::size_t>(pick)]);
        }
    } else {
        // Items still on offer are not drawn again, so two sectors never hold the same item.
        for (const RouletteItemInfo& info : _awardList)
            if (info.Type == EAwardType::Skin) std::erase(_awardSkins, info.Num);
        const int fallbackCoins = _config.RouletteItems.empty() ? 0 : _config.RouletteItems.back().Num;
        // A second list is needed because _awardSkins has just lost the ids on the wheel;
        // searching there would make each of those items look owned.
        std::vector<int> unowned;
        SkinManager::Instance().GetLockData(unowned, Config::EShopType::Other, false);
        for (RouletteItemInfo& info : _awardList) {
            // Coins, and items the player still does not own, stay as they are.
            if (info.Type != EAwardType::Skin || std::ranges::find(unowned, info.Num) != unowned.end()) continue;
            int id = 0;
            if (DrawAwardSkin(id)) {
                info.Num = id;
            } else {
                info.Type = EAwardType::Coin;
                info.Num = fallbackCoins;
            }
        }
    }
    SaveAwardList();
}

void RouletteContent::InitRoulette() {
    const std::size_t count = _awardList.size();
    // Before the first layout the list holds the template alone, so the sectors are then placed
    // without animation; later layouts with more sectors animate.
    const bool needAnim = _fanItemList.size() > 1;
    FanShapedItem* original = _fanItem.Get();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies are made only when the list is too short, so sectors that faded out earlier are
        // used again first.
        if (i >= _fanItemList.size() && original) {
            engine::GameObject* copy = engine::Instantiate(original->gameObject(), transform());
            copy->SetName(fmt::format("Item{}", i));
            _fanItemList.emplace_back(copy->GetComponent<FanShapedItem>());
        }
        FanShapedItem* item = i < _fanItemList.size() ? _fanItemList[i].Get() : nullptr;
        if (!item) continue;
        item->gameObject()->SetActive(true);
        // A tween still running on this group is stopped first, so that two do not drive its alpha
        // at once.
        if (engine::ui::CanvasGroup* group = item->CvsG_Item.Get()) {
            engine::tween::Kill(group);
            engine::tween::FloatTo(group, [group] { return group->alpha(); }, [group](float v) { group->SetAlpha(v); },
                                   1.0f, FanShapedItem::MoveTime);
        }
        const std::vector<engine::Color>& colors = _config.Color;
        if (colors.size() < count)
            engine::Log::Error("RouletteContent: {} prizes but only {} sector colours", count, colors.size());
        // Too few colours repeat from the start: with three colours, prize 4 takes colour 4 % 3 =
        // 1.
        const engine::Color color = colors.empty() ? engine::Color::White() : colors[i % colors.size()];
        item->Init(_awardList[i], color, static_cast<int>(i), static_cast<int>(count), needAnim);
    }
    // When a won prize has left the wheel, its sector is at the end of the list and fades out
    // here.
    for (std::size_t i = count; i < _fanItemList.size(); ++i)
        if (FanShapedItem* item = _fanItemList[i].Get()) item->FadeOut(false);
}

// No chance is involved. The comparison is strict, so the first of equal weights stays chosen: 20,
// 50, 50 gives index 1.
void RouletteContent::RandomAwardIndex() {
    _awardIndex = 0;
    int best = 0;
    for (std::size_t i = 0; i < _awardList.size(); ++i)
        if (_awardList[i].Weight > best) {
            best = _awardList[i].Weight;
            _awardIndex = static_cast<int>(i);
        }
}

void RouletteContent::Play(bool /*isFree*/) {
    RandomAwardIndex();
    const std::size_t index = static_cast<std::size_t>(_awardIndex);
    FanShapedItem* sector = index < _fanItemList.size() ? _fanItemList[index].Get() : nullptr;
    if (!sector || index >= _awardList.size()) {
        engine::Log::Error("RouletteContent: no sector shows prize {} of {}", _awardIndex, _awardList.size());
        return;
    }
    // One degree is left free at both edges so the wheel does not stop on a border; this needs a
    // sector wider than two degrees.
    const float angle = CommonFunction::Random.Range(sector->StartAngle + 1, sector->EndAngle - 1);
    // The fraction is dropped before subtracting: an angle of 75.6 gives 7200 - 75 = 7125, which
    // is 19 whole turns and 285 degrees, the same resting place as -75.
    const float to = static_cast<float>(SpinDegrees - static_cast<int>(std::trunc(angle)));
    engine::tween::Kill(transform());
    engine::TweenHandle spin =
        engine::tween::LocalRotate(transform(), engine::Vector3(0, 0, to), _rotateDuration, engine::RotateMode::FastBeyond360);
    if (!_rotateCurve.empty()) spin.SetEase(_rotateCurve);
    spin.OnComplete([this] { OnRotateComplete(); });
}

void RouletteContent::OnRotateComplete() {
    const std::size_t index = static_cast<std::size_t>(_awardIndex);
    if (index >= _awardList.size()) return;
    if (index < _fanItemList.size()) {
        // The reference is copied before the erase, which shifts the elements after it. Sector and
        // prize are both taken out at the same index, so the remaining pairs still match.
        const engine::Ref<FanShapedItem> won = _fanItemList[index];
        if (FanShapedItem* sector = won.Get()) sector->transform()->SetAsFirstSibling();
        _fanItemList.erase(_fanItemList.begin() + static_cast<std::ptrdiff_t>(index));
        _fanItemList.push_back(won);
    }
    // A copy, because both the erase below and the callback, which can rebuild the wheel, change
    // _awardList.
    const RouletteItemInfo prize = _awardList[index];
    if (_config.DeleteAfterSpin) {
        _awardList.erase(_awardList.begin() + static_cast<std::ptrdiff_t>(index));
        SaveAwardList();
    }
    if (OnSpinComplete) OnSpinComplete(prize);
}

void RouletteContent::SaveAwardList() {
    if (_awardListStr) _awardListStr->SetValue(ToJson(_awardList));
}
