/*
 * Makes sure a shop catalogue has its default light, its default gravel and FRESHWATER_FRIENDS as
 * its first pack. fallback builds a small complete catalogue, and keep_defaults takes missing
 * entries from it.
 */
#include "rules/ShopCatalogue.h"

#include <algorithm>

namespace game {
namespace {
template <class Item>
bool lists(const std::vector<Item>& items, const std::string& name) {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.name == name; });
}
}  // namespace

ShopCatalogue ShopCatalogue::fallback() {
    ShopCatalogue c;
    c.lights.push_back({DEFAULT_LIGHT, {1, 1, 1, 1}, 1.0, 0, false});
    c.gravels.push_back({DEFAULT_GRAVEL, 0});
    c.pack_rows = {{PackSet::FRESHWATER_FRIENDS, PackSet::RIVER, PackSet::TROPICAL, PackSet::OCEAN, PackSet::GIANT}};
    return c;
}

void ShopCatalogue::keep_defaults() {
    if (!lists(lights, DEFAULT_LIGHT)) lights.insert(lights.begin(), fallback().lights.front());
    if (!lists(gravels, DEFAULT_GRAVEL)) gravels.insert(gravels.begin(), fallback().gravels.front());
    if (pack_rows.empty() || pack_rows.front().empty() || pack_rows.front().front() != PackSet::FRESHWATER_FRIENDS) {
        // Removed everywhere before it is put in front, so it is not listed twice: {RIVER,
        // FRESHWATER_FRIENDS}, {OCEAN} becomes {FRESHWATER_FRIENDS, RIVER}, {OCEAN}.
        for (auto& r : pack_rows) std::erase(r, PackSet::FRESHWATER_FRIENDS);
        std::erase_if(pack_rows, [](const auto& r) { return r.empty(); });
        // front() on an empty vector is undefined, so one row must exist.
        if (pack_rows.empty()) pack_rows.emplace_back();
        pack_rows.front().insert(pack_rows.front().begin(), PackSet::FRESHWATER_FRIENDS);
    }
}

}  // namespace game
