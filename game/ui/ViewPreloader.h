// The views' templates and pictures read ahead of their first showing, so that the frame in
// which a view first opens (the first settlement, the boxes, the skill choice, the shop) only
// builds it instead of also parsing its file and decoding its pictures. One asset a frame, in
// frames the caller knows to have time to spare; what it read is held for the rest of the run,
// so that unloading unused assets between levels leaves it. Reading ahead changes nothing but
// the cost of the first showing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Asset;
struct PrefabNode;
}  // namespace engine

class ViewPreloader {
public:
    /// The views read ahead, in the order a new player first meets them.
    static const std::vector<std::string>& Views();

    /// Reads the next asset: a view's template, then the pictures it names, then every other
    /// picture under "Image/" (the icons the screens pick by name). False once all are read.
    bool Step();
    [[nodiscard]] bool Done() const { return _planned && _next >= _queue.size(); }

private:
    struct Pending {
        bool view;  // a view's template, else a picture
        std::string path;
    };
    void Plan();
    void QueuePictures(const engine::PrefabNode& node, std::vector<std::string>& pictures) const;

    std::vector<Pending> _queue;
    std::size_t _next = 0;
    bool _planned = false;
    std::vector<std::shared_ptr<engine::Asset>> _kept;
};
