/*
 * Collects the jobs of every module and loads the item lists that the tank and decoration modules
 * receive. read_items fills Items from JSON and gathers complaints about the names; all_jobs then
 * hands the lists on and returns the jobs in the order of its calls.
 */
#include "jobs.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace uiart {

Jobs all_jobs(const Items& items) {
    Jobs jobs;
    add_card_jobs(jobs);
    add_pack_jobs(jobs);
    add_tank_jobs(jobs, items);
    add_decoration_jobs(jobs, items);
    add_ui_jobs(jobs);
    add_logo_jobs(jobs);
    add_misc_jobs(jobs);
    return jobs;
}

bool read_items(const std::string& path, Items& items, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "gf_uiart: cannot read " + path + "\n";
        return false;
    }
    try {
        nlohmann::json j;
        in >> j;
        for (const auto& g : j.at("gravel")) items.gravel.push_back(g.get<std::string>());
        for (const auto& d : j.at("decorations")) items.decorations.push_back(d.get<std::string>());
    } catch (const std::exception& e) {
        // Names read before the exception stay in `items`, so the lists are usable only after a
        // true result.
        error = "gf_uiart: " + path + ": " + e.what() + "\n";
        return false;
    }
    // Appends instead of stopping, so one run reports all bad names. A name listed three times
    // gives two "twice" messages.
    auto check = [&](const std::vector<std::string>& names, const std::vector<std::string>& known, const char* what) {
        std::set<std::string> seen;
        for (const auto& n : names) {
            if (std::find(known.begin(), known.end(), n) == known.end())
                error += std::string("gf_uiart: no drawing for ") + what + " \"" + n + "\"\n";
            if (!seen.insert(n).second) error += std::string("gf_uiart: ") + what + " \"" + n + "\" listed twice\n";
        }
    };
    check(items.gravel, known_gravel(), "gravel");
    check(items.decorations, known_decorations(), "decoration");
    if (std::find(items.gravel.begin(), items.gravel.end(), "Ocean Floor") == items.gravel.end())
        error += "gf_uiart: the gravel list must hold \"Ocean Floor\" (the default floor)\n";
    if (std::find(items.decorations.begin(), items.decorations.end(), "Treasure Chest") == items.decorations.end())
        error += "gf_uiart: the decoration list must hold \"Treasure Chest\" (the default decoration)\n";
    // Any text counts as failure, so `error` must be empty on entry.
    return error.empty();
}

}  // namespace uiart
