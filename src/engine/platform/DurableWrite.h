#pragma once
// The steps of a durable write, for the engine's own writers of several files at once
// (a save generation): a file is first staged under a temporary name and flushed to the
// disk, then committed by renaming it into place.
#include <filesystem>
#include <optional>
#include <string>

namespace gf::userdata::detail {

// Writes `contents` to "<target>.tmp", made afresh (never through a link) and flushed to the
// disk; its path, or nullopt when a step failed (nothing is left behind).
std::optional<std::filesystem::path> stage_file(const std::filesystem::path& target, const std::string& contents);
// Renames the staged file over `target` and makes the rename durable (at the end of a
// FolderSyncBatch when one is open). On failure the staged file is removed.
bool commit_file(const std::filesystem::path& tmp, const std::filesystem::path& target);

}  // namespace gf::userdata::detail
