/*
 * Turns the names of packaged resources into paths below one replaceable root folder, and reads
 * files there. Both lookups go through res_path, which checks the text of the name first, so a
 * refused name never reaches the file system.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace gf {
namespace {
std::string& root() {
    static std::string r = "res";
    return r;
}
}  // namespace

void set_res_root(const std::string& dir) { root() = dir; }
const std::string& res_root() { return root(); }

bool is_safe_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

bool is_safe_relative_path(const std::string& rel) {
    if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos)
        return false;
    if (rel.size() > 1 && rel[1] == ':') return false;  // drive letters
    size_t i = 0;
    // The bound includes the size itself so that a trailing slash still yields an empty last part:
    // "a/" gives "a", then i = 2 and "", which is refused.
    while (i <= rel.size()) {
        size_t next = rel.find('/', i);
        std::string part = rel.substr(i, next == std::string::npos ? std::string::npos : next - i);
        if (!is_safe_name(part)) return false;
        if (next == std::string::npos) break;
        i = next + 1;
    }
    return true;
}

std::optional<std::string> res_path(const std::string& rel) {
    if (!is_safe_relative_path(rel)) {
        log_line("Refused resource path outside the resources: " + rel);
        return std::nullopt;
    }
    return root() + "/" + rel;
}

std::optional<std::string> read_res_file(const std::string& rel) {
    auto p = res_path(rel);
    if (!p) return std::nullopt;
    // A folder or a device where a file should be is as good as no file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*p, ec)) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // For an empty file this sets only the fail bit of ss, so the result is an empty string, not
    // nullopt.
    ss << in.rdbuf();
    return ss.str();
}

// Also true for a folder, which read_res_file turns down.
bool res_exists(const std::string& rel) {
    auto p = res_path(rel);
    std::error_code ec;
    return p && std::filesystem::exists(*p, ec);
}

}  // namespace gf
