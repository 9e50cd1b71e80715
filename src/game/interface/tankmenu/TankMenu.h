#pragma once
// The tank menu: a window listing every fish of the tank on show, one inspector row each,
// sorted by rarity, tint, value or income (a second press on a key turns the order round),
// filtered by age, with the tank's income per day, hour, minute or second, its fill, a
// sell-all button (the first time that would sell babies it asks, once for good) and the
// lamp's switch.
#include <string>
#include <unordered_map>
#include <vector>

#include "interface/common/PopupWindow.h"
#include "interface/bar/TankCapacityLabel.h"
#include "engine/core/Signal.h"

namespace gf {
class Button;
class Label;
class ScrollContainer;
class SoundPlayer;
class VBoxContainer;
}  // namespace gf

namespace game {

class CustomPopup;
class Fish;
class HorizontalFishHighlight;
class ScreenHost;
class Tank;

class TankMenu : public PopupWindow {
    GF_CLASS(TankMenu, PopupWindow)
public:
    enum SortKey : int { RARITY = 0, COLOR = 1, VALUE = 2, INCOME = 3 };
    enum AgeFilter : int { FLTR_ANY_AGE = 0, FLTR_BABY = 1, FLTR_ADULT = 2 };
    enum IncomePeriod : int { TIME_DAY = 0, TIME_HOUR = 1, TIME_MINUTE = 2, TIME_SECOND = 3 };
    static constexpr const char* INCOME_KEY = "Earning $x.yz per <day,hour,minute>";
    static constexpr const char* PERIOD_MARK = "<day,hour,minute>";
    static constexpr const char* SELL_ALL_WARNING = "Are you sure? This will sell baby fish as well!";
    static constexpr const char* LIGHT_SOUND = "Sounds/UI/light_switch.wav";

    TankMenu();
    ~TankMenu() override;
    static void bind(gf::Binder<TankMenu>& b);

    SortKey sort_type = RARITY;
    bool sort_descending = true;
    // A fish came while the menu was closed: sort when it next opens.
    bool queued_for_sort_on_open = false;
    AgeFilter filter() const { return filter_; }
    // Values above FLTR_ADULT wrap to FLTR_ANY_AGE; the button and the list follow.
    void set_filter(int f);
    IncomePeriod income_display_idx() const { return period_; }
    // Taken modulo 4; the button and the income line follow.
    void set_income_display_idx(int i);

    void open() override;
    void close() override;

    // One row per fish of the tank on show, sorted and filtered, and the tank's name.
    void initialize();
    // Every row goes (at the end of the frame) and initialize() runs.
    void update();
    // A row for the fish at the end of the list.
    HorizontalFishHighlight* add_fish(Fish* fish);
    // by_player: a press on the key's button (the same key again turns the order round).
    void sort_and_filter_fish(SortKey by, bool by_player = false);
    void sort_and_filter_fish() { sort_and_filter_fish(sort_type); }
    // The sell-all button: asks first the one time it would sell babies.
    void sell_all_pressed();
    void sell_all_visible_fish();
    void update_income_label();
    void update_capacity_label();
    // A tick of the clock: the fill and the income line, and the growth of the rows on show
    // (a closed menu ticks no row; it brings them up to date as it opens).
    void refresh_second();
    // The light button: the lamp is switched by hand.
    void _on_light_button_pressed();

    // a before b in the order of `key` (descending: the higher first, ties by the other of rarity and tint).
    static bool comes_before(SortKey key, bool descending, const Fish& a, const Fish& b);
    // The income line's two pieces around the period button, for cents per second.
    static std::pair<std::string, std::string> income_pieces(double cents_per_second, IncomePeriod period);
    static const char* period_word(IncomePeriod p);

    gf::Signal<> light_button_pressed;

    // The rows in list order, without those going away.
    std::vector<HorizontalFishHighlight*> rows() const;
    gf::Label* tank_name_label() const;
    gf::Label* income_label_1() const { return income_1_; }
    gf::Label* income_label_2() const { return income_2_; }
    gf::Button* period_button() const { return period_button_; }
    gf::Button* filter_button() const { return filter_button_; }
    gf::Button* sort_button(SortKey key) const { return sort_buttons_[key]; }
    gf::Button* sell_all_button() const { return sell_all_; }
    gf::Button* light_button() const { return light_; }
    gf::VBoxContainer* list() const { return list_; }
    CustomPopup* warning_popup() const { return warning_; }

    void _ready() override;
    void _locale_changed() override;

private:
    // initialize(), with the rows kept from before for their fish instead of new ones.
    void initialize_keeping(const std::unordered_map<Fish*, HorizontalFishHighlight*>& kept);
    void build_content();
    void apply_filter(HorizontalFishHighlight& row) const;
    void _on_fish_added(Fish* fish);

    AgeFilter filter_ = FLTR_ANY_AGE;
    IncomePeriod period_ = TIME_DAY;
    unsigned rows_made_ = 0;
    // What the income line was last built from.
    struct IncomeShown {
        bool valid = false;
        double income = 0;
        IncomePeriod period = TIME_DAY;
        std::string locale;
    } income_shown_;

    TankCapacityLabel* capacity_label_ = nullptr;
    gf::Label* income_1_ = nullptr;
    gf::Label* income_2_ = nullptr;
    gf::Button* period_button_ = nullptr;
    gf::Button* filter_button_ = nullptr;
    gf::Button* sort_buttons_[4] = {};
    gf::Button* sell_all_ = nullptr;
    gf::Button* light_ = nullptr;
    gf::ScrollContainer* scroll_ = nullptr;
    gf::VBoxContainer* list_ = nullptr;
    CustomPopup* warning_ = nullptr;
    gf::SoundPlayer* light_sound_ = nullptr;
};

// Puts the tank menu on the host's screen layer; the tank-menu button opens it.
TankMenu* build_tank_menu(ScreenHost& host);

}  // namespace game
