// Where a run may write its pictures: a relative path must stay inside the working directory
// (no "../" climbing out of it), an absolute one must lie in a folder the game may write.
#pragma once

#include <string>
#include <string_view>

namespace app {

/// Empty when `file` may be written; otherwise why not, naming the path.
[[nodiscard]] std::string CheckOutputPath(std::string_view file);

}  // namespace app
