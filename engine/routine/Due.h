// When a timed wait or a delayed call counts as due.
#pragma once

namespace engine::detail {

/// Frame clocks are floats accumulated from 1/60 s steps; the tolerance keeps a wait of exactly
/// six frames from slipping to the seventh through rounding. It is far below one frame.
[[nodiscard]] inline bool IsDue(double now, double due) { return now + 1e-5 >= due; }

}  // namespace engine::detail
