#pragma once
// The prefab registry: named builders of node subtrees ("Enemies/Bat",
// "Objects/Coin", "VFX/Spark"). An instance remembers which prefab made it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace gf {

using PrefabBuilder = std::function<std::unique_ptr<Node>()>;

// Registers (or replaces) the builder of a prefab path.
void register_prefab(const std::string& path, PrefabBuilder builder);
bool has_prefab(const std::string& path);
// Forgets a prefab (a data file read again drops what it no longer holds).
void unregister_prefab(const std::string& path);
// A new instance, its scene file path set to `path`; null (and a log line) for an unknown path.
std::unique_ptr<Node> instantiate(const std::string& path);
template <class T>
std::unique_ptr<T> instantiate_as(const std::string& path) {
    auto n = instantiate(path);
    if (auto* t = dynamic_cast<T*>(n.get())) {
        n.release();
        return std::unique_ptr<T>(t);
    }
    return nullptr;
}
// Registered paths below a folder ("Enemies" gives "Enemies/Bat", ...), sorted.
std::vector<std::string> prefabs_in_folder(const std::string& folder);
// The folder part of a prefab path ("Enemies/Bat" gives "Enemies").
std::string prefab_folder(const std::string& path);
// The last part of a prefab path ("Enemies/Giant Bat" gives "Giant Bat").
std::string prefab_basename(const std::string& path);

}  // namespace gf
