#pragma once
// A translated sentence with an amount of money in it. The catalogue's key holds the
// amount as "$x.yz"; translations keep that placeholder (some write "x,yz") and may carry a
// currency sign of their own, which is dropped, since the locale's money text brings its own.
#include <string>

#include "rules/Vocabulary.h"

namespace game {

// The translation of `key` with the first placeholder replaced by the money text of
// `cents` (with cents) in the current locale.
std::string money_sentence(const std::string& key, Money cents);

// The same for an already translated `text` and a ready money text.
std::string insert_money(std::string text, const std::string& money_text);

}  // namespace game
