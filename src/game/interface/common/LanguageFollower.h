#pragma once
// Anything in the shop that writes its own texts or prices and rewrites them when
// the language changes (the item panels, the decoration items).

namespace game {

class LanguageFollower {
public:
    virtual ~LanguageFollower() = default;
    virtual void update_language() = 0;
};

}  // namespace game
