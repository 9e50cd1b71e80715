#include "interface/popups/Popups.h"

#include <memory>
#include <utility>

#include "interface/common/ScreenHost.h"
#include "interface/popups/TutorialPopup.h"
#include "interface/popups/CustomPopup.h"
#include "interface/popups/NewFishPopup.h"
#include "interface/popups/SavedAtLine.h"
#include "state/Globals.h"
#include "state/SaveLoadHandler.h"
#include "state/Seam.h"
#include "engine/core/Log.h"

namespace game {
namespace {
template <class T>
T* find(const std::string& path) {
    ScreenHost* host = Seam<ScreenHost>::get();
    return host ? host->scene_root().get_node_as<T>(path) : nullptr;
}
}  // namespace

void Popups::build(ScreenHost& host) {
    gf::Node2D& root = host.scene_root();
    // The announcement lies over the screens and under the tutorial, the settings and every
    // message popup: a question asked while it shows stays on top and takes the clicks.
    auto* announcements = root.make_child<gf::CanvasLayer>(ANNOUNCEMENT_LAYER);
    announcements->set_layer(host.tutorial_layer()->layer());
    root.move_child(announcements, host.tutorial_layer()->index_in_parent());
    announcements->add_child(std::make_unique<NewFishPopup>());
    auto* layer = root.make_child<gf::CanvasLayer>(LAYER);
    layer->set_layer(LAYER_ORDER);
    layer->add_child(std::make_unique<CustomPopup>());
    auto made = std::make_unique<CustomPopup>();
    made->set_name(RESET);
    CustomPopup* reset = host.settings_layer()->add_child(std::move(made));
    host.tutorial_layer()->add_child(std::make_unique<TutorialPopup>());
    connect_game_events(*layer, *reset);
}

void Popups::connect_game_events(gf::Node& owner, CustomPopup& reset) {
    if (SaveLoadHandler* slh = SaveLoadHandler::instance()) {
        // What the fish earned and how many grew up while away, told once at the end of the load.
        slh->welcomed_back.connect(&owner, "welcome back", [](const WelcomeBack& back) {
            if (CustomPopup* p = generic_popup()) p->show_welcome_back(back);
            else gf::log_line("Welcome back: no popup to show it");
        });
        // A save that could not be written is told once a run; the console has every one.
        auto told = std::make_shared<bool>(false);
        slh->write_failed.connect(&owner, "write failed", [told](const std::string&) {
            if (std::exchange(*told, true)) return;
            show_notice(SAVE_FAILED_NOTICE);
        });
        // A damaged save found at start: what was loaded instead.
        slh->damaged_save_replaced.connect(&owner, "damaged save", [](int64_t saved_at) { show_save_replaced(saved_at); });
        slh->damaged_save_read_in_part.connect(&owner, "damaged save", [] { show_notice(SAVE_READ_IN_PART_NOTICE); });
    }
    // Confirming the reset question starts the game over.
    reset.confirm.connect(&owner, "reset", [] {
        if (Globals* g = Globals::instance()) g->reset();
    });
}

CustomPopup* Popups::generic_popup() { return find<CustomPopup>(std::string(LAYER) + "/" + GENERIC); }
CustomPopup* Popups::reset_popup() { return find<CustomPopup>(std::string("Settings_Layer/") + RESET); }
CustomPopup* Popups::tutorial_popup() { return find<CustomPopup>(std::string("Tutorial_Layer/") + TUTORIAL); }
NewFishPopup* Popups::announcement() {
    return find<NewFishPopup>(std::string(ANNOUNCEMENT_LAYER) + "/" + ANNOUNCEMENT);
}

void Popups::show_offline_income(Money interest, bool full_week) {
    if (CustomPopup* p = generic_popup()) p->show_offline_income(interest, full_week);
    else gf::log_line("Offline income of " + std::to_string(interest) + " cents: no popup to show it");
}

void Popups::show_notice(const std::string& text) {
    if (CustomPopup* p = generic_popup()) p->popup(true, {text});
    else gf::log_line(text);
}

void Popups::show_save_replaced(int64_t saved_at) {
    CustomPopup* p = generic_popup();
    if (!p) {
        gf::log_line(SavedAtLine::sentence(SAVE_REPLACED_NOTICE, saved_at));
        return;
    }
    p->popup(true, {SAVE_REPLACED_NOTICE});
    auto lines = p->text_lines();
    if (!lines.empty()) lines.front()->add_child(std::make_unique<SavedAtLine>(SAVE_REPLACED_NOTICE, saved_at));
}

void Popups::open_reset_popup() {
    if (CustomPopup* p = reset_popup()) p->popup(false, {RESET_QUESTION});
}

}  // namespace game
