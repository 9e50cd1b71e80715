#pragma once
// The popups of the main scene and the one-call ways to show them: the generic popup
// (the money earned while the game was closed, and short notices), the reset question
// inside the settings layer, and the new-fish announcement.
#include <cstdint>
#include <string>

#include "rules/Vocabulary.h"

namespace gf {
class Node;
}

namespace game {

class CustomPopup;
class NewFishPopup;
class ScreenHost;

class Popups {
public:
    static constexpr const char* LAYER = "Popups_Layer";
    static constexpr const char* ANNOUNCEMENT_LAYER = "Announcement_Layer";
    static constexpr int LAYER_ORDER = 5;  // above the settings
    static constexpr const char* GENERIC = "Custom_Popup";
    static constexpr const char* RESET = "Reset_Popup";
    static constexpr const char* ANNOUNCEMENT = "New_Fish_Popup";
    static constexpr const char* TUTORIAL = "Tutorial_Popup";
    static constexpr const char* RESET_QUESTION = "Are you sure? This will delete your progress.";
    static constexpr const char* SAVE_FAILED_NOTICE =
        "The game could not be saved. Check that the disk has free space and the save folder can be written.";
    static constexpr const char* SAVE_REPLACED_NOTICE = "The save was damaged and has been replaced by the one from %s.";
    static constexpr const char* SAVE_READ_IN_PART_NOTICE =
        "The save was damaged and no whole copy of it was found: what could be read has been loaded.";

    // Adds the popups to the host's scene root: the generic popup on a layer of its own above
    // everything, the reset popup in the settings layer, the tutorial's popup in the tutorial
    // layer, and the announcement on a layer just under the tutorial's.
    static void build(ScreenHost& host);

    // The scene's popups, or null before they are built or without a scene root in the tree.
    static CustomPopup* generic_popup();
    static CustomPopup* reset_popup();
    // The tutorial's messages (in the tutorial layer).
    static CustomPopup* tutorial_popup();
    static NewFishPopup* announcement();

    // "While you were gone, your fish earned $x.yz!", with the one-week note when the time
    // away reached the cap; the line follows later changes of language.
    static void show_offline_income(Money interest, bool full_week);
    // That a damaged save was replaced by the one saved at this Unix time (in local time,
    // following later changes of language).
    static void show_save_replaced(int64_t saved_at);
    // A short notice (a catalogue key, shown translated) with only the confirm button.
    static void show_notice(const std::string& text);
    // The reset question with its confirm and cancel buttons; its confirm is the reset's cue.
    static void open_reset_popup();

private:
    // The game's events that show a popup: the welcome back, a failed save, a damaged save,
    // the reset's confirm.
    static void connect_game_events(gf::Node& owner, CustomPopup& reset);
};

}  // namespace game
