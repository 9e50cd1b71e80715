#pragma once
// Reads the shop's catalogue from "Data/Shop_Items.json": every entry that can be sold, with
// a log line for each that cannot.
#include <string>

#include "rules/ShopCatalogue.h"

namespace game {

class ShopCatalogueFile {
public:
    static constexpr const char* PATH = "Data/Shop_Items.json";

    // Reads the packaged file; a missing or unreadable one gives the free defaults and every pack (with a log line).
    static ShopCatalogue load(const std::string& path = PATH);
    // Reads the text of such a file. Entries without a name, with a negative price, a repeated name or
    // an unknown set are left out with a log line; the free defaults are put first when missing, and
    // set 0 first when the rows do not start with it.
    static ShopCatalogue parse(const std::string& text);
};

}  // namespace game
