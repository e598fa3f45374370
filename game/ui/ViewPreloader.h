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

    /// Reads Views(), the pictures they name and then every other picture.
    ViewPreloader() = default;
    /// Reads only `views` and the pictures they name.
    explicit ViewPreloader(std::vector<std::string> views);

    /// Reads the next asset: a view's template, then the pictures it names, then every other
    /// picture under "Image/" (the icons the screens pick by name). False once all are read.
    bool Step() { return Step(0); }
    /// Reads either the templates next in line (for a list of views: all of them) or new
    /// pictures, as many as fit in `pixels` (at least one; a picture's size is read from its
    /// header before it is decoded). False once all are read.
    bool Step(std::size_t pixels);
    [[nodiscard]] bool Done() const { return _planned && _next >= _queue.size(); }

private:
    struct Pending {
        bool view;  // a view's template, else a picture
        std::string path;
    };
    void Plan();
    void QueuePictures(const engine::PrefabNode& node, std::vector<std::string>& pictures) const;
    /// Reads a view's template and queues its pictures; false when there is none.
    bool ReadView(const std::string& path);
    /// Width × height of a PNG picture, from its header; 0 when it cannot be read.
    static std::size_t PicturePixels(const std::string& path);

    std::vector<std::string> _views;
    bool _everyPicture = true;
    std::vector<Pending> _queue;
    std::size_t _next = 0;
    bool _planned = false;
    std::vector<std::shared_ptr<engine::Asset>> _kept;
};
