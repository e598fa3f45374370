/*
 * Pages a scroll view by its normalized position, where 0 is the first page and 1 the last.
 * InitStart has to run first: it fills posList with one position per page, and SetPageTo,
 * GetPageToPos and the snap in OnEndDrag do nothing while that list is empty. SetPageTo and
 * OnEndDrag only set targetPos and clear stopMove; Update then does the moving, frame by frame,
 * unless a drag is on.
 */
#include "game/ui/PageView_Horizontal.h"

#include "engine/core/Time.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/UITween.h"

#include <algorithm>
#include <cmath>

void PageView_Horizontal::Reflect(engine::TypeBuilder<PageView_Horizontal>& type) {
    type.Field("rect", &PageView_Horizontal::rect)
        .Field("smooting", &PageView_Horizontal::smooting)
        .Field("sensitivity", &PageView_Horizontal::sensitivity);
}

engine::ui::ScrollRect* PageView_Horizontal::Scroll() {
    if (!rect) rect = GetComponent<engine::ui::ScrollRect>();
    return rect.Get();
}

void PageView_Horizontal::InitStart(engine::ui::RectTransform* contentRect, int allcount) {
    content = contentRect;
    Scroll();
    auto* own = engine::ui::AsRect(transform());
    if (!own || !contentRect) return;
    const float w = own->rect().width;
    contentRect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, w * static_cast<float>(allcount));
    contentRect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, own->rect().height);
    // Five pages of width 800 give a content width of 4000 and a span of 3200, so the positions
    // are 0, 0.25, 0.5, 0.75 and 1.
    const float span = contentRect->rect().width - w;
    posList.clear();
    for (int i = 0; i < allcount; ++i)
        posList.push_back(span > 0 ? w * static_cast<float>(i) / span : 0.0f);  // one page: nothing to scroll
}

void PageView_Horizontal::ChangePage(int index) {
    if (index == currentPageIndex) return;
    // Stored before the callback, so a listener that asks for the current page gets the new one.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView_Horizontal::SetPageTo(int index, bool nodelay) {
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    ChangePage(index);
    targetPos = posList[static_cast<std::size_t>(index)];
    // With the default smooting of 4, a start of 1 puts t above 1 in the next Update, which lands
    // at once.
    startTime = nodelay ? 1.0f : 0.0f;
    stopMove = false;
    if (OnMoveStart) OnMoveStart();
}

void PageView_Horizontal::SetPageIndex(int index) { ChangePage(index); }

// Leaves the current page, targetPos and the move callbacks alone.
void PageView_Horizontal::GetPageToPos(int index, float time) {
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll || index < 0 || index >= static_cast<int>(posList.size())) return;
    engine::ui::DOHorizontalNormalizedPos(scroll, posList[static_cast<std::size_t>(index)], time);
}

void PageView_Horizontal::Update() {
    if (isDrag || stopMove) return;
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) return;
    startTime += engine::Time::deltaTime;
    // The share of the remaining way grows with time: at a smooting of 4 it reaches 1 after 0.25
    // seconds, and that frame lands on the target.
    const float t = startTime * smooting;
    const float p = scroll->horizontalNormalizedPosition();
    scroll->SetHorizontalNormalizedPosition(p + std::clamp(t, 0.0f, 1.0f) * (targetPos - p));
    if (t >= 1) {
        // Set before the callback, so OnMoveEnd may start another move.
        stopMove = true;
        if (OnMoveEnd) OnMoveEnd(currentPageIndex);
    }
}

void PageView_Horizontal::OnBeginDrag(engine::ui::PointerEventData&) {
    isDrag = true;
    if (engine::ui::ScrollRect* scroll = Scroll()) startDragPos = scroll->horizontalNormalizedPosition();
    startIdx = currentPageIndex;
}

void PageView_Horizontal::OnEndDrag(engine::ui::PointerEventData&) {
    isDrag = false;
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll || posList.empty()) return;
    // The snap decides where the content goes; the scroll view's own glide would fight it.
    scroll->StopMovement();
    const float p = scroll->horizontalNormalizedPosition();
    // Drag from 0.25 to 0.35 over five pages: sensitivity 0 stays at 0.35 and picks page 1,
    // sensitivity 1 projects 0.45 and picks page 2.
    const float projected = std::clamp(p + (p - startDragPos) * sensitivity, 0.0f, 1.0f);
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i)
        if (std::abs(posList[static_cast<std::size_t>(i)] - projected) <
            std::abs(posList[static_cast<std::size_t>(nearest)] - projected))
            nearest = i;
    nearest = std::clamp(nearest, startIdx - 1, startIdx + 1);
    // Matters when SetPageIndex, which checks no range, has put startIdx outside the list.
    nearest = std::clamp(nearest, 0, GetMaxIdx());
    ChangePage(nearest);
    targetPos = posList[static_cast<std::size_t>(nearest)];
    startTime = 0;
    stopMove = false;
    if (OnMoveStart) OnMoveStart();
}
