/*
 * Keeps a process-wide map from prefab path to builder function and makes node trees from it.
 * Nothing is built at registration; instantiate runs the builder anew each time and hands the
 * result to the caller.
 */
#include "engine/scene/Prefab.h"

#include <map>

#include "engine/core/Log.h"

namespace gf {
namespace {
std::map<std::string, PrefabBuilder>& registry() {
    // Built on first use, so registering from another file's static initialiser works.
    static std::map<std::string, PrefabBuilder> r;
    return r;
}
}  // namespace

void register_prefab(const std::string& path, PrefabBuilder builder) { registry()[path] = std::move(builder); }

bool has_prefab(const std::string& path) { return registry().count(path) != 0; }

void unregister_prefab(const std::string& path) { registry().erase(path); }

std::unique_ptr<Node> instantiate(const std::string& path) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        log_line("Unknown prefab: " + path);
        return nullptr;
    }
    auto n = it->second();
    // A builder may return null, which is passed on without a log line.
    if (n) n->set_scene_file_path(path);
    return n;
}

std::vector<std::string> prefabs_in_folder(const std::string& folder) {
    std::vector<std::string> out;
    // The slash keeps "Enemies" from matching "EnemiesOld/Bat"; deeper paths such as
    // "Enemies/Cave/Bat" do match.
    std::string prefix = folder + "/";
    for (auto& [k, v] : registry())
        if (k.rfind(prefix, 0) == 0) out.push_back(k);
    return out;
}

std::string prefab_folder(const std::string& path) {
    auto pos = path.rfind('/');
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string prefab_basename(const std::string& path) {
    auto pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

}  // namespace gf
