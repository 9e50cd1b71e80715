#include "interface/common/MoneySentence.h"

#include "state/Helpers.h"
#include "engine/text/Translation.h"

namespace game {
namespace {
void erase_all(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

std::string insert_money(std::string text, const std::string& money_text) {
    erase_all(text, "$");
    erase_all(text, "\u20ac");
    size_t at = text.find("x.yz");
    if (at == std::string::npos) at = text.find("x,yz");
    if (at == std::string::npos) return text;  // a translation without its placeholder shows as it is
    std::string after = text.substr(at + 4);
    // Only the first placeholder takes the amount; any further one is cut away with what follows it.
    for (const char* p : {"x.yz", "x,yz"})
        if (size_t more = after.find(p); more != std::string::npos) after.erase(more);
    return text.substr(0, at) + money_text + after;
}

std::string money_sentence(const std::string& key, Money cents) {
    return insert_money(gf::tr(key), Helpers::money_to_string(cents, true));
}

}  // namespace game
