// A finger's tap on a view node, as a player makes it: a press and a release at the node's
// on-screen centre, one frame apart, through engine::Input and so through the event system.
// Before pressing it checks that the tap would reach the node; when something else is on top
// there (a pop-up, an overlay, nothing because the button is in its click cooldown) the tap
// is refused and the error names what would take it. The scenario runner and the autoplay bot
// both press buttons with it.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace app {

/// The node at "VIEW/NODE/PATH": VIEW is a showing view, the rest a path under its root (none:
/// the root itself). Null, with `error` saying what is missing, when there is no such node.
[[nodiscard]] engine::GameObject* FindViewNode(std::string_view path, std::string& error);

/// A node's path as a tap names it: "VIEW/NODE/PATH" for a node of a view, else from its root.
[[nodiscard]] std::string NodePath(const engine::GameObject* node);

/// Where a tap on `node` lands; `error` stays empty when the tap would click it (or the button
/// it is part of), else says why not: hidden, off screen, not interactable, in its cooldown, or
/// covered by another node, which it names.
[[nodiscard]] engine::Vector2 AimTap(engine::GameObject& node, std::string& error);

class UITap {
public:
    /// Presses on `node` now, if the tap would reach it; false with `error` set otherwise.
    bool Press(engine::GameObject& node, std::string& error);
    /// The same for the node at "VIEW/NODE/PATH".
    bool Press(std::string_view path, std::string& error);
    /// Run once per frame before input is read: releases a press made on the frame before,
    /// then lets the frame of the release (the click) run. True while the tap is under way.
    bool Step();
    [[nodiscard]] bool Busy() const { return _phase != Phase::Idle; }

private:
    enum class Phase { Idle, Pressed, Released };
    Phase _phase = Phase::Idle;
    engine::Vector2 _point{0, 0};
};

}  // namespace app
