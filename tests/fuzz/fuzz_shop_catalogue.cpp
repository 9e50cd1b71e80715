// The shop's list of lamp lights, gravels and pack rows ("Data/Shop_Items.json"): whatever the
// file holds, the shop gets named items with prices it can show, the two free defaults, and
// every pack set at most once with Freshwater Friends first.
#include <cmath>
#include <set>

#include "state/ShopCatalogueFile.h"
#include "state/Helpers.h"
#include "engine/platform/Resources.h"
#include "FuzzSupport.h"

using game::ShopCatalogue;
using game::ShopCatalogueFile;

// Hands each input to the shop catalogue parser as text and walks the returned lists, aborting at
// the first broken promise. The resource root is set once per process, before any input is parsed.
// The sets that catch duplicates are local to one run, so names from one input never count against
// the next.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    gf::set_res_root(fuzz::res_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ShopCatalogue c = ShopCatalogueFile::parse(fuzz::text_of(data, size));
    // Generic because lights and gravels are separate lists; an empty list gives false and so
    // fails the check.
    auto has = [](const auto& items, const char* name) {
        for (const auto& i : items)
            if (i.name == name) return true;
        return false;
    };
    fuzz::check(has(c.lights, ShopCatalogue::DEFAULT_LIGHT), "no free default light");
    fuzz::check(has(c.gravels, ShopCatalogue::DEFAULT_GRAVEL), "no free default gravel");
    std::set<std::string> names;
    for (const auto& l : c.lights) {
        // The prefix lets one set serve both kinds: a light and a gravel called "Blue" become
        // "lBlue" and "gBlue", while a second light "Blue" makes insert return false.
        fuzz::check(!l.name.empty() && names.insert("l" + l.name).second, "a light without a name of its own", l.name);
        fuzz::check(l.cost >= 0, "a light with a negative price", l.name);
        fuzz::check(std::isfinite(l.energy), "a light with an energy that is no number", l.name);
        for (float ch : {l.color.r, l.color.g, l.color.b, l.color.a}) fuzz::check(std::isfinite(ch), "a light colour that is no number", l.name);
        (void)game::Helpers::money_to_string(l.cost);
    }
    for (const auto& g : c.gravels) {
        fuzz::check(!g.name.empty() && names.insert("g" + g.name).second, "a gravel without a name of its own", g.name);
        fuzz::check(g.cost >= 0, "a gravel with a negative price", g.name);
        (void)game::Helpers::money_to_string(g.cost);
    }
    // The emptiness tests must come first, since front() on an empty vector is undefined.
    fuzz::check(!c.pack_rows.empty() && !c.pack_rows.front().empty() && c.pack_rows.front().front() == game::PackSet::FRESHWATER_FRIENDS,
                "the pack rows do not start with Freshwater Friends");
    std::set<int> sets;
    for (const auto& row : c.pack_rows) {
        fuzz::check(!row.empty(), "an empty pack row");
        // The set spans all rows, so {0, 1} followed by {1} fails; a pack set that is absent
        // passes.
        for (auto s : row) fuzz::check(s >= 0 && s < 5 && sets.insert(int(s)).second, "a pack set out of range or twice");
    }
    return 0;
}
