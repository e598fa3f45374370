/*
 * Keeps one process-wide registry of painters and walks it in order, either to paint or only to
 * lay out. Each walk clears the list and sorts again, so a changed sort order counts from the next
 * walk on.
 */
#include "engine/render/CanvasPainter.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
struct Entry {
    CanvasPainter* painter;
    std::uint64_t sequence;
};
std::vector<Entry>& Painters() {
    static std::vector<Entry> painters;
    return painters;
}
std::uint64_t gSequence = 0;

std::vector<Entry>& SortedPainters() {
    auto& painters = Painters();
    // std::sort is not stable, so the sequence number settles equal orders; without it,
    // overlapping canvases of the same order could swap places.
    std::sort(painters.begin(), painters.end(), [](const Entry& a, const Entry& b) {
        const int oa = a.painter->CanvasSortOrder(), ob = b.painter->CanvasSortOrder();
        return oa != ob ? oa < ob : a.sequence < b.sequence;
    });
    return painters;
}
}  // namespace

CanvasPainter::~CanvasPainter() { Unregister(this); }

void CanvasPainter::Register(CanvasPainter* painter) {
    auto& painters = Painters();
    // Registering twice keeps the first place. After an Unregister, a painter gets a new number
    // and goes above its equals.
    if (std::none_of(painters.begin(), painters.end(), [&](const Entry& e) { return e.painter == painter; }))
        painters.push_back({painter, ++gSequence});
}

void CanvasPainter::Unregister(CanvasPainter* painter) {
    std::erase_if(Painters(), [&](const Entry& e) { return e.painter == painter; });
}

void CanvasPainter::PaintAll(DrawList2D& list) {
    list.Clear();
    auto& painters = SortedPainters();
    for (std::size_t i = 0; i < painters.size(); ++i) painters[i].painter->PaintCanvas(list);
}

void CanvasPainter::LayOutAll(DrawList2D& list) {
    list.Clear();
    auto& painters = SortedPainters();
    for (std::size_t i = 0; i < painters.size(); ++i) painters[i].painter->LayOutCanvas();
}

}  // namespace engine
