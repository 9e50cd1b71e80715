#pragma once
// The packaged read-only resources: one root folder, paths below it by name.
#include <optional>
#include <string>

namespace gf {

void set_res_root(const std::string& dir);
const std::string& res_root();
// True for a relative path of plain names: no "..", no empty part, no backslash, not absolute.
bool is_safe_relative_path(const std::string& rel);
// True for one plain file or folder name: no separators, not "." or "..", not empty.
bool is_safe_name(const std::string& name);
// The full path of a resource, or nullopt (and a log line) when `rel` would leave the root.
std::optional<std::string> res_path(const std::string& rel);
// Whole file below the root; nullopt when missing, unsafe or not a plain file.
std::optional<std::string> read_res_file(const std::string& rel);
bool res_exists(const std::string& rel);

}  // namespace gf
