// The checks that keep names read from outside (saves, data files, scripts, the system's locale)
// inside the resource and data folders, and web addresses to the browser's two schemes. A name a
// check lets through must really stay inside; the input is the name.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "state/SaveRecord.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/text/Translation.h"
#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
std::string g_res, g_data;

// Whether `full` names `root` or something below it, by its text alone (no link is followed).
bool lexically_inside(const std::string& root, const std::string& full) {
    const fs::path rel = fs::path(full).lexically_normal().lexically_relative(fs::path(root).lexically_normal());
    if (rel.empty()) return false;
    return std::none_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; });
}

void check_inside(const std::optional<std::string>& full, const std::string& root, const std::string& rel, const char* what) {
    fuzz::check(full.has_value() == gf::is_safe_relative_path(rel), what, rel);
    if (!full) return;
    fuzz::check(full->rfind(root + "/", 0) == 0, what, rel);
    fuzz::check(lexically_inside(root, *full), what, rel);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    g_res = fuzz::scratch_dir("paths_res").string();
    g_data = fuzz::scratch_dir("paths_data").string();
    gf::set_res_root(g_res);
    gf::userdata::set_root_override(g_data);
    gf::set_supported_locales({"en", "es", "fr", "de_DE", "it", "ru", "pl_PL", "zh", "ja_JP", "pt_BR", "zh_HK", "ko_KR"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string s = fuzz::text_of(data, size);

    if (gf::is_safe_name(s)) {
        fuzz::check(!s.empty() && s != "." && s != "..", "a safe name that is empty, . or ..", s);
        fuzz::check(s.find_first_of(std::string("/\\\0", 3)) == std::string::npos, "a safe name with a separator", s);
    }
    if (gf::is_safe_relative_path(s)) {
        fuzz::check(s[0] != '/' && s.find('\\') == std::string::npos, "a safe path that is absolute or has a backslash", s);
        for (const auto& part : fs::path(s)) fuzz::check(part != "..", "a safe path with ..", s);
    }
    check_inside(gf::res_path(s), g_res, s, "a resource path outside the resources");
    check_inside(gf::userdata::path(s), g_data, s, "a data path outside the data folder");

    // Names from saves are put into resource paths as one piece.
    if (game::SaveRecord::is_safe_resource_name(s)) {
        fuzz::check(gf::is_safe_name(s), "a safe resource name that is no plain name", s);
        for (const char* folder : {"Sprites/Backgrounds/", "Sprites/Decorations/", "translations/"})
            check_inside(gf::res_path(folder + s + ".png"), g_res, folder + s + ".png", "a saved name leaving its folder");
    }

    if (gf::is_safe_web_address(s)) {
        std::string head = s.substr(0, 8);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        fuzz::check(head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0, "a web address of another scheme", s);
        fuzz::check(std::none_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }),
                    "a web address with a blank or control character", s);
    }

    // The system's locale picks one of the shipped catalogues, or none.
    if (auto l = gf::match_platform_locale(s)) {
        fuzz::check(gf::is_supported_locale(*l), "a platform locale matched to one not shipped", s);
        check_inside(gf::res_path("translations/" + *l + ".mo"), g_res, "translations/" + *l + ".mo", "a locale leaving the translations");
    }
    return 0;
}
