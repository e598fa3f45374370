// What every fuzz target shares: logging silenced (the loaders report every bad input, and a
// line per input would drown the run), and a scratch asset folder the targets write their
// input into so that the real loaders read it as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// Drops every log line.
void SilenceLog();
/// Points the loader at the game's own content.
void UseShippedAssets();
/// The input as text.
[[nodiscard]] std::string_view Text(const std::uint8_t* data, std::size_t size);
/// A fresh folder for this process, removed at exit; the resource loader reads from it.
[[nodiscard]] const std::filesystem::path& ScratchAssets();
/// Writes `text` to `relative` under the scratch folder and points the loader at it afresh,
/// so nothing is answered from the cache of an earlier input.
void PutAsset(const std::filesystem::path& relative, std::string_view text);

}  // namespace fuzz
