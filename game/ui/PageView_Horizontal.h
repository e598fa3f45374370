// Pages for a horizontal scroll view (the shop's item pages): a released drag snaps to the
// page nearest where the flick would carry it, never more than one page from where the drag
// began, and code can move to a page with or without the glide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

class PageView_Horizontal : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    static void Reflect(engine::TypeBuilder<PageView_Horizontal>& type);

    /// Sizes `content` to `allcount` pages of the pager's width and lays out the page positions.
    void InitStart(engine::ui::RectTransform* content, int allcount);
    /// Glides to page `index` (jumps there on the next frame with `nodelay`); an index out of
    /// range is ignored.
    void SetPageTo(int index, bool nodelay);
    /// Makes `index` the current page without moving.
    void SetPageIndex(int index);
    /// Tweens the scroll position to page `index` over `time` seconds.
    void GetPageToPos(int index, float time);
    [[nodiscard]] int GetCurPageIndex() const { return currentPageIndex; }
    [[nodiscard]] int GetMaxIdx() const { return static_cast<int>(posList.size()) - 1; }
    [[nodiscard]] bool IsMoving() const { return isDrag || !stopMove; }

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    void Update() override;

    engine::Ref<engine::ui::ScrollRect> rect;
    float targetPos = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = 0;
    std::function<void(int)> OnPageChanged;
    std::function<void(int)> OnMoveEnd;
    std::function<void()> OnMoveStart;
    engine::Ref<engine::ui::RectTransform> content;
    bool stopMove = true;
    float smooting = 4;
    float sensitivity = 0;
    float startTime = 0;
    float startDragPos = 0;
    int startIdx = 0;

private:
    /// The scroll view, looked up on this node the first time it is missing.
    engine::ui::ScrollRect* Scroll();
    void ChangePage(int index);
};
