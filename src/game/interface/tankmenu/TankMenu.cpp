/*
 * Builds the tank menu's window and keeps its fish rows, income line and fill label in step with
 * the tank. Signals drive it: a changed tank rebuilds the list through update(), a new fish adds
 * one row, and the clock's second refreshes the labels and the visible rows. A rebuild or a new
 * filter ends in sort_and_filter_fish(), while a fish arriving with the menu closed only sets
 * queued_for_sort_on_open, which open() settles. Rows being removed stay children of the list
 * until the frame ends, so the code reads the list through rows(), which leaves them out.
 */
#include "interface/tankmenu/TankMenu.h"

#include "interface/common/Palette.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "world/Fish.h"
#include "interface/common/ScreenHost.h"
#include "world/Tank.h"
#include "interface/common/ControlBuilder.h"
#include "interface/popups/CustomPopup.h"
#include "interface/inspector/HorizontalFishHighlight.h"
#include "interface/bar/TankCapacityLabel.h"
#include "interface/bar/TankIDLabel.h"
#include "world/Lamp.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "state/SaveLoadHandler.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {
namespace {
constexpr double kWidth = 1560, kHeight = 960;

gf::Button* add_button(gf::Control& row, const std::string& name, const std::string& text, double width) {
    auto* b = row.make_child<gf::Button>(name);
    b->set_text(text);
    b->set_font_size(26);
    b->set_custom_minimum_size({width, 60});
    b->set_focus_mode(gf::FocusMode::NONE);
    b->add_to_group("Buttons");
    return b;
}

const char* filter_word(TankMenu::AgeFilter f) {
    switch (f) {
        case TankMenu::FLTR_BABY: return "Baby";
        case TankMenu::FLTR_ADULT: return "Adult";
        default: return "Any Age";
    }
}

// A fish that is not adult counts as earning nothing, whatever its passive_income says, so sorting
// by income in descending order puts it behind every adult with a positive income.
double income_of(const Fish& f) { return f.is_adult() ? f.passive_income : 0.0; }
}  // namespace

TankMenu::TankMenu() : PopupWindow("", {kWidth, kHeight}) {
    set_name("TankMenu");
    title()->set_auto_translate(false);  // the tank's name, built from translated pieces
    // The content must exist before the two setters below run: set_filter() writes to the filter
    // button and sorts the list, and set_income_display_idx() writes to the period button and the
    // income labels.
    build_content();
    light_sound_ = make_child<gf::SoundPlayer>("SFXLightSwitch", LIGHT_SOUND, "Effects");
    set_filter(FLTR_ANY_AGE);
    set_income_display_idx(TIME_DAY);
}

TankMenu::~TankMenu() = default;

// Writing sort_type or sort_descending from outside only stores the value, and the rows keep their
// order until the next sort. Writing filter or income_display_idx goes through the setters, so the
// list or the income line follows at once.
void TankMenu::bind(gf::Binder<TankMenu>& b) {
    b.prop("sort_type", [](const TankMenu& m) { return int(m.sort_type); },
           [](TankMenu& m, int k) { m.sort_type = SortKey(std::clamp(k, 0, 3)); });
    b.field("sort_descending", &TankMenu::sort_descending);
    b.field("queued_for_sort_on_open", &TankMenu::queued_for_sort_on_open);
    b.prop("filter", [](const TankMenu& m) { return int(m.filter()); }, &TankMenu::set_filter);
    b.prop("income_display_idx", [](const TankMenu& m) { return int(m.income_display_idx()); },
           &TankMenu::set_income_display_idx);
    b.getter("num_rows", [](const TankMenu& m) { return int(m.rows().size()); });
    b.getter("num_visible_rows", [](const TankMenu& m) {
        int n = 0;
        for (auto* r : m.rows()) n += r->visible() ? 1 : 0;
        return n;
    });
    // The listed fish's species (nickname when it has one), in list order, for scripts.
    b.getter("row_names", [](const TankMenu& m) {
        std::string out;
        for (auto* r : m.rows())
            if (Fish* f = r->fish()) out += (out.empty() ? "" : ",") + (f->nickname().empty() ? f->fish_name : f->nickname());
        return out;
    });
    b.method("update", &TankMenu::update);
    b.method("sell_all_visible_fish", &TankMenu::sell_all_visible_fish);
}

void TankMenu::build_content() {
    gf::Panel& w = *window();
    auto* col = build<gf::VBoxContainer>(w, "Content").fill_parent().separation(14).click_through().get();
    // Offsets count from the window's edges, so the right and bottom ones are negative to inset
    // the column: 30 on each side leaves 1560 - 60 = 1500 for the rows.
    col->set_offset(gf::SIDE_LEFT, 30);
    col->set_offset(gf::SIDE_RIGHT, -30);
    col->set_offset(gf::SIDE_TOP, TITLE_BAND + 12);
    col->set_offset(gf::SIDE_BOTTOM, -26);

    // The fill and the income line.
    auto* info = build<gf::HBoxContainer>(*col, "Info_Row").separation(10).click_through().get();
    capacity_label_ = build<TankCapacityLabel>(*info, "Capacity_Label").untranslated().font(30).bold().outline(5, kTextOutline)
                          .center_vertically().click_through();
    capacity_label_->set_process(false);  // the menu's own tick shows the fill (while it is open)
    build<gf::Control>(*info, "Spacer").click_through()->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    // The income sentence is three controls in a row: text, period button, text. Their order of
    // creation is their order on screen, and income_pieces() cuts the sentence to fit around the
    // button.
    income_1_ = build<gf::Label>(*info, "Income_Label").untranslated().font(30).outline(5, kTextOutline)
                    .center_vertically().click_through();
    period_button_ = add_button(*info, "Period_Button", "Day", 150);
    period_button_->set_theme_type_variation("BlueButton");
    // The step past the last period relies on the setter's wrap: after Second, 3 + 1 = 4 becomes
    // 0, Day.
    period_button_->pressed.connect(this, "period", [this] { set_income_display_idx(int(period_) + 1); });
    income_2_ = build<gf::Label>(*info, "Income_Label2").untranslated().font(30).outline(5, kTextOutline)
                    .center_vertically().click_through();

    // Sorting, the age filter, selling and the lamp.
    auto* tools = build<gf::HBoxContainer>(*col, "Tool_Row").separation(12).click_through().get();
    // Both arrays follow the order of SortKey, because the index k is cast to the key when the
    // button is pressed, and sort_button() indexes by the key as well.
    const char* sort_names[4] = {"Rarity", "Color", "Value", "Income"};
    const char* node_names[4] = {"Sort_Rarity", "Sort_Color", "Sort_Value", "Sort_Income"};
    for (int k = 0; k < 4; ++k) {
        sort_buttons_[k] = add_button(*tools, node_names[k], sort_names[k], 170);
        sort_buttons_[k]->pressed.connect(this, std::string("sort ") + node_names[k],
                                          [this, k] { sort_and_filter_fish(SortKey(k), true); });
    }
    filter_button_ = add_button(*tools, "Filter_Button", "Any Age", 190);
    filter_button_->set_theme_type_variation("BlueButton");
    filter_button_->pressed.connect(this, "filter", [this] { set_filter(int(filter_) + 1); });
    build<gf::Control>(*tools, "Spacer").click_through()->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    sell_all_ = add_button(*tools, "Sell_All_Button", "Sell All", 200);
    sell_all_->set_theme_type_variation("RedButton");
    sell_all_->set_icon_path("Sprites/UI/Icon_Sell.png");
    sell_all_->set_icon_max_size(34);
    sell_all_->pressed.connect(this, &TankMenu::sell_all_pressed);
    light_ = add_button(*tools, "Light_Button", "", 70);
    light_->set_icon_path("Sprites/UI/Icon_Light.png");
    light_->set_icon_max_size(44);
    light_->set_tooltip_text("Lights");
    light_->pressed.connect(this, &TankMenu::_on_light_button_pressed);

    // The rows.
    scroll_ = build<gf::ScrollContainer>(*col, "Scroll").get();
    scroll_->set_size_flags_vertical(gf::SIZE_EXPAND_FILL);
    scroll_->set_horizontal_scroll_mode(gf::ScrollContainer::ScrollMode::DISABLED);
    list_ = build<gf::VBoxContainer>(*scroll_, "Fish_List").separation(10).get();
    list_->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    list_->set_mouse_filter(gf::MouseFilter::PASS);
}

// The title and the income line are put together from translated pieces, so a new language needs
// them built again; update() does this and keeps the rows whose fish are still there.
void TankMenu::_locale_changed() {
    PopupWindow::_locale_changed();
    update();
}

// Each connection is skipped when its singleton does not exist. The closing initialize() lists the
// fish that were in the tank before the menu began listening to fish_added.
void TankMenu::_ready() {
    PopupWindow::_ready();
    if (SaveLoadHandler* slh = SaveLoadHandler::instance()) slh->tank_changed.connect(this, &TankMenu::update);
    if (Tank* t = Tank::instance()) t->fish_added.connect(this, &TankMenu::_on_fish_added);
    if (GlobalClock* c = GlobalClock::instance()) c->second_elapsed.connect(this, &TankMenu::refresh_second);
    initialize();
}

// ---- the rows --------------------------------------------------------------------------

gf::Label* TankMenu::tank_name_label() const { return title(); }

std::vector<HorizontalFishHighlight*> TankMenu::rows() const {
    std::vector<HorizontalFishHighlight*> out;
    out.reserve(list_->child_count());
    for (const auto& c : list_->children())
        if (auto* r = dynamic_cast<HorizontalFishHighlight*>(c.get()); r && !r->is_being_removed()) out.push_back(r);
    return out;
}

void TankMenu::initialize() { initialize_keeping({}); }

// Goes through the tank's fish in order, reusing the row in `kept` or making a new one. Without a
// tank the rows and the title stay as they are, but the sort and both labels still run.
void TankMenu::initialize_keeping(const std::unordered_map<Fish*, HorizontalFishHighlight*>& kept) {
    if (Tank* t = Tank::instance()) {
        for (const auto& c : t->fishes()->children()) {
            auto* f = dynamic_cast<Fish*>(c.get());
            if (!f || f->is_being_removed()) continue;
            if (auto it = kept.find(f); it != kept.end()) {
                // In the tank's order behind the rows going away, as a new row would stand.
                list_->move_child(it->second, int(list_->child_count()) - 1);
                it->second->refresh_as_new();
            } else {
                add_fish(f);
            }
        }
        title()->set_text(TankIDLabel::text_for(t->water_type == WaterType::SALTWATER, t->tank_id()));
    }
    sort_and_filter_fish();
    update_capacity_label();
    update_income_label();
}

void TankMenu::update() {
    // A row whose fish is still in the tank stays and is refreshed as a new one would be built
    // (a rebuild after a change of language keeps every row); the others go at the end of the frame.
    std::unordered_map<Fish*, HorizontalFishHighlight*> kept;
    Tank* t = Tank::instance();
    for (HorizontalFishHighlight* r : rows()) {
        Fish* f = r->fish();
        // emplace() fails for a fish that already has a kept row, so a second row for the same
        // fish is removed and one remains. Without a tank no row is kept.
        if (t && f && f->parent() == t->fishes() && kept.emplace(f, r).second) continue;
        r->queue_free();
    }
    initialize_keeping(kept);
}

HorizontalFishHighlight* TankMenu::add_fish(Fish* fish) {
    auto made = std::make_unique<HorizontalFishHighlight>();
    // A name of its own up front: the list never has to search for a free one.
    made->set_name("HorizontalFishHighlight" + std::to_string(++rows_made_));
    auto* row = list_->add_child(std::move(made));
    row->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    row->set_fish(fish);
    return row;
}

// With the menu open the whole list is sorted at once. Closed, the row waits at the end of the
// list and only the filter is applied to it, so many arrivals cost a single sort on opening.
void TankMenu::_on_fish_added(Fish* fish) {
    HorizontalFishHighlight* row = add_fish(fish);
    if (is_open) sort_and_filter_fish();
    else {
        apply_filter(*row);
        queued_for_sort_on_open = true;
    }
}

// ---- sorting and filtering ---------------------------------------------------------------

bool TankMenu::comes_before(SortKey key, bool descending, const Fish& a, const Fish& b) {
    // Ascending order swaps the fish instead of negating the result. Equal fish then give false
    // both ways, which std::sort requires. For rarities 1 and 2, ascending asks whether 2 > 1, so
    // the fish with 1 comes first.
    if (!descending) return comes_before(key, true, b, a);
    const int ra = int(a.rarity), rb = int(b.rarity), ca = int(a.color()), cb = int(b.color());
    switch (key) {
        case RARITY: return ra != rb ? ra > rb : ca > cb;
        case COLOR: return ca != cb ? ca > cb : ra > rb;
        // Value and income have no second key, and std::sort is not stable, so fish that tie here
        // may come in either order.
        case VALUE: return a.get_value() > b.get_value();
        case INCOME: return income_of(a) > income_of(b);
    }
    return false;
}

// Sorts a copy of the row pointers, then moves the rows to indices 0, 1, 2 and so on. Going
// upwards leaves the rows already placed undisturbed, and rows being removed, absent from the
// copy, end up behind them. The direction must be settled before sort_type is overwritten, as it
// depends on the previous key.
void TankMenu::sort_and_filter_fish(SortKey by, bool by_player) {
    // Back to the top of the list.
    scroll_->set_scroll_vertical(0);
    std::vector<HorizontalFishHighlight*> list = rows();
    // The player choosing the same key again turns the order round; a new key sorts descending.
    if (by_player) sort_descending = by == sort_type ? !sort_descending : true;
    // Rows whose fish is gone go to the end; they leave at the end of the frame.
    sort_type = by;
    const bool desc = sort_descending;
    std::sort(list.begin(), list.end(), [by, desc](HorizontalFishHighlight* a, HorizontalFishHighlight* b) {
        Fish *fa = a->fish(), *fb = b->fish();
        // A row without a fish ranks last in both directions, and two such rows count as equal,
        // which keeps the ordering valid for std::sort.
        if (!fa || !fb) return fa != nullptr && fb == nullptr;
        return comes_before(by, desc, *fa, *fb);
    });
    // The rows in their new order, each shown or hidden by the filter.
    for (size_t i = 0; i < list.size(); ++i) list_->move_child(list[i], int(i));
    for (HorizontalFishHighlight* r : list) apply_filter(*r);
}

// Visibility is set last because the catch-up tick depends on whether the row was hidden until
// now. A row without a fish is hidden under every filter.
void TankMenu::apply_filter(HorizontalFishHighlight& row) const {
    Fish* f = row.fish();
    bool shown = f != nullptr;
    if (filter_ == FLTR_BABY) shown = f && f->level() == Fish::BABY;
    else if (filter_ == FLTR_ADULT) shown = f && f->level() == Fish::ADULT_ONE_STAR;
    // A row coming into view while the menu shows catches up with the growth it missed.
    if (shown && !row.visible() && showing_) row.tick();
    row.set_visible(shown);
}

void TankMenu::set_filter(int f) {
    // The filter button passes the current value plus one, so after FLTR_ADULT the 3 falls back to
    // FLTR_ANY_AGE. Negative values do the same.
    filter_ = f > FLTR_ADULT || f < 0 ? FLTR_ANY_AGE : AgeFilter(f);
    filter_button_->set_text(filter_word(filter_));
    sort_and_filter_fish();
}

// ---- selling -------------------------------------------------------------------------------

void TankMenu::sell_all_pressed() {
    Globals* g = Globals::instance();
    // The test looks at the filter and not at the rows, so the question comes even if no baby is
    // listed. Under the adult filter the sale goes ahead and the flag stays set for later.
    if (g && g->sell_all_warning_flag && (filter_ == FLTR_ANY_AGE || filter_ == FLTR_BABY)) {
        // Asked once for good, whatever the answer.
        g->sell_all_warning_flag = false;
        // The popup is made on first need and kept, so its confirm signal is connected once and
        // one answer starts one sale. The sale covers the rows visible when the player confirms.
        if (!warning_) {
            warning_ = add_child(std::make_unique<CustomPopup>());
            warning_->set_name("Sell_All_Warning");
            warning_->confirm.connect(this, &TankMenu::sell_all_visible_fish);
        }
        warning_->popup(false, {SELL_ALL_WARNING});
        return;
    }
    sell_all_visible_fish();
}

// Hidden rows and locked fish are passed over, so the age filter decides what is sold. rows()
// returns its own vector, so changes to the list's children during a sale do not upset the loop.
void TankMenu::sell_all_visible_fish() {
    for (HorizontalFishHighlight* r : rows()) {
        Fish* f = r->fish();
        if (r->visible() && f && !f->locked()) f->sell();
    }
}

// ---- the income line and the fill ------------------------------------------------------------

const char* TankMenu::period_word(IncomePeriod p) {
    switch (p) {
        case TIME_HOUR: return "Hour";
        case TIME_MINUTE: return "Minute";
        case TIME_SECOND: return "Second";
        default: return "Day";
    }
}

void TankMenu::set_income_display_idx(int i) {
    // The double modulo keeps negative steps in range: -1 % 4 is -1 in C++, and (-1 + 4) % 4 gives
    // 3, Second.
    period_ = IncomePeriod(((i % 4) + 4) % 4);
    period_button_->set_text(period_word(period_));
    update_income_label();
}

// The amount is cut to whole cents after scaling: 0.5 cents per second shows as 30 cents per
// minute but 0 per second. kMultiplier follows the order of IncomePeriod. The translated sentence
// is split at PERIOD_MARK, which the period button replaces; a translation without the mark goes
// whole into the first piece.
std::pair<std::string, std::string> TankMenu::income_pieces(double cents_per_second, IncomePeriod period) {
    static constexpr double kMultiplier[4] = {86400, 3600, 60, 1};
    const Money amount = static_cast<Money>(std::trunc(cents_per_second * kMultiplier[period]));
    std::string line = gf::tr(INCOME_KEY);
    const std::string money = Helpers::money_to_string(amount, true);
    // The search resumes behind the inserted amount, so the new text is never scanned again and
    // the loop ends.
    for (size_t at = 0; (at = line.find("$x.yz", at)) != std::string::npos; at += money.size())
        line.replace(at, 5, money);
    size_t mark = line.find(PERIOD_MARK);
    if (mark == std::string::npos) return {line, ""};
    return {line.substr(0, mark), line.substr(mark + std::string(PERIOD_MARK).size())};
}

void TankMenu::update_income_label() {
    const MoneyLedger* ledger = MoneyLedger::instance();
    const double income = ledger ? ledger->foreground_passive_income : 0.0;
    // Built anew only when the income, the period or the language changed.
    const std::string& locale = gf::TranslationServer::instance().locale();
    if (income_shown_.valid && income_shown_.income == income && income_shown_.period == period_ &&
        income_shown_.locale == locale)
        return;
    income_shown_ = {true, income, period_, locale};
    auto [first, second] = income_pieces(income, period_);
    income_1_->set_text(first);
    income_2_->set_text(second);
}

void TankMenu::update_capacity_label() {
    if (const Tank* t = Tank::instance()) capacity_label_->show(*t);
}

// The labels are refreshed even while the menu is hidden, but rows tick only while it shows, and
// then only the visible ones; apply_filter() catches up a row that the filter brings back.
void TankMenu::refresh_second() {
    update_capacity_label();
    update_income_label();
    if (!showing_) return;
    for (HorizontalFishHighlight* r : rows())
        if (r->visible()) r->tick();
}

// ---- opening, closing, the lamp -----------------------------------------------------------

void TankMenu::open() {
    // Read before the base class opens the window, so that calling open() on an open menu does not
    // cause an extra refresh. A real opening refreshes at once instead of waiting for the clock's
    // next second.
    const bool was_open = is_open;
    PopupWindow::open();
    if (queued_for_sort_on_open) {
        sort_and_filter_fish();
        queued_for_sort_on_open = false;
    }
    if (!was_open) refresh_second();
}

void TankMenu::close() {
    PopupWindow::close();
    scroll_->set_scroll_vertical(0);
}

// The sound and the signal come even when there is no tank or lamp to switch.
void TankMenu::_on_light_button_pressed() {
    light_sound_->play(0.0);
    light_button_pressed.emit();
    if (Tank* t = Tank::instance())
        if (Lamp* lamp = t->lamp()) lamp->switch_by_hand();
}

// The layer takes ownership of the menu; the screen slot and the caller get a plain pointer to it.
TankMenu* build_tank_menu(ScreenHost& host) {
    TankMenu* menu = host.menus_layer()->add_child(std::make_unique<TankMenu>());
    host.screens().set_screen(ScreenSlot::TANK_MENU, menu);
    return menu;
}

}  // namespace game
