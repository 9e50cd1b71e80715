#pragma once
// Keeps the popup line it is put under showing a translated sentence with the local date and
// time of a save in place of "%s", also after a change of language.
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace game {

class SavedAtLine : public gf::Node {
    GF_CLASS(SavedAtLine, gf::Node)
public:
    SavedAtLine(std::string key, int64_t saved_at);
    static void bind(gf::Binder<SavedAtLine>&) {}

    // "2027-01-03 07:21": the moment in the player's local time, as the game's clock has it.
    static std::string local_time_text(int64_t unix_time);
    // The translation of `key` with the time in place of "%s".
    static std::string sentence(const std::string& key, int64_t saved_at);

    void _ready() override;
    void _locale_changed() override;

private:
    // Writes the sentence into the parent label.
    void show();

    std::string key_;
    int64_t saved_at_;
};

}  // namespace game
