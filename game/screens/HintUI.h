// The toast view: shows each new toast on a recycled entry and ends the one before it at once.
// It is opened by the first toast and stays open; later toasts reuse it.
#pragma once

#include "engine/core/Object.h"
#include "game/screens/HintItem.h"
#include "game/screens/HintUIBase.h"

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

class HintUI : public HintUIBase {
public:
    static constexpr std::string_view NAME = "HintUI";
    static constexpr int MAX_HINT_COUNT = 1;

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnDestory() override;

    void ShowHint(std::string_view info);
    void RecoveryItem(HintItem* item);
    void SortPosition();

    /// Entries on screen, newest first.
    [[nodiscard]] const std::vector<engine::Ref<HintItem>>& HintItems() const { return _hintItems; }

private:
    HintItem* TakeItem();

    std::vector<engine::Ref<HintItem>> _hintItems;
    std::deque<engine::Ref<HintItem>> _recoveryItems;
};
