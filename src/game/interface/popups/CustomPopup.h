#pragma once
// The message popup: a centred panel with lines of text above a row of a confirm and a
// cancel button, over a dimmed game. It asks the player to confirm (the reset, selling
// babies), tells what the fish earned while the game was closed, and gives notices.
// While it shows it takes the pointer and the keys alone (through the screen stack); the
// way back ("ui_end"), losing the keyboard focus, or any mouse button on it outside its
// buttons (not the wheel) hides it without a signal.
#include <string>
#include <vector>

#include "interface/common/Screen.h"
#include "rules/Vocabulary.h"
#include "state/WelcomeBack.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

namespace gf {
class AnimationPlayer;
class Button;
class Control;
class HBoxContainer;
class VBoxContainer;
}  // namespace gf

namespace game {

class CustomPopup : public gf::Control, public Screen {
    GF_CLASS(CustomPopup, gf::Control)
public:
    static constexpr const char* INCOME_KEY = "While you were gone, your fish earned $x.yz!";
    static constexpr const char* FULL_WEEK_LINE = "(Maximum one week offline income)";
    static constexpr const char* TIME_AWAY_KEY = "Time away: {time}";
    static constexpr const char* GROWN_KEY = "Fish that grew up while you were away: {n}";
    static constexpr const char* ONLY_CONFIRM_TEXT = "Awesome!";
    // The rich-text area of popup_oneline is at least this large.
    static constexpr double ONELINE_WIDTH = 640, ONELINE_HEIGHT = 320;

    CustomPopup();
    ~CustomPopup() override;
    static void bind(gf::Binder<CustomPopup>& b);

    // The amount the offline-income line shows, in cents.
    Money offline_income = 0;

    // Shows the popup with one plain line per text; with only_confirm, only the confirm
    // button, reading "Awesome!".
    void popup(bool only_confirm = false, const std::vector<std::string>& textlines = {});
    // Shows the popup with one rich-text area holding `text` as it is (callers translate it).
    void popup_oneline(bool only_confirm = false, const std::string& text = "");
    // Appends one plain, translated line above the buttons.
    void _add_line(const std::string& text);
    // Hides the cancel button for good and gives the confirm button `text`.
    void only_confirm(const std::string& text);
    // Removes every text line (they go at the end of the frame).
    void clear_text();
    // Rewrites the first line as the offline-income sentence with offline_income in the locale's money.
    void translate_passive_income();
    // The money earned while the game was closed: the sentence, then the one-week note when
    // the time away reached the cap (else an empty line), with only the confirm button.
    void show_offline_income(Money interest, bool full_week);
    // The welcome back: the earned-money line and the one-week note when something was earned,
    // the time away when it is known, and the number of fish that grew up when some did; only
    // the confirm button. Every line follows later changes of language.
    void show_welcome_back(const WelcomeBack& back);

    // The text lines in order (plain labels and rich-text areas), without those going away.
    std::vector<gf::Control*> text_lines() const;
    // The texts the lines show.
    std::vector<std::string> shown_lines() const;
    gf::Button* confirm_button() const { return confirm_; }
    gf::Button* cancel_button() const { return cancel_; }
    gf::Control* spacer() const { return spacer_; }
    gf::Control* panel() const { return panel_; }

    // Hides it without a signal.
    void hide_popup();

    gf::Signal<> confirm;
    gf::Signal<> cancel;

    // Screen: what the stack asks of a popup.
    bool is_screen_open() const override { return open_; }
    void open_screen() override;
    void close_screen() override;
    void set_screen_shown(bool shown) override;
    gf::Control* modal_control() override { return this; }
    gf::ModalOptions modal_options() const override;

    void _gui_input(gf::InputEvent& ev) override;
    void _enter_tree() override;
    void _exit_tree() override;
    void _locale_changed() override;

protected:
    // A change of language: the offline-income line follows it while it shows.
    virtual void _on_language_changed();

private:
    void show_popup();
    // "Open": the panel pops in.
    void build_animation();
    void _on_panel_resized();
    void apply_visibility();
    void move_buttons_last();
    void _on_confirm_pressed();
    void _on_cancel_pressed();
    void _on_focus_changed(gf::Control* now);
    // The script runner's view: one plain line, or one rich-text area.
    void script_popup_line(bool only, std::string text);
    void script_popup_oneline(bool only, std::string text);

    gf::Control* panel_ = nullptr;
    gf::VBoxContainer* list_ = nullptr;
    gf::HBoxContainer* buttons_ = nullptr;
    gf::Control* spacer_ = nullptr;
    gf::Button* confirm_ = nullptr;
    gf::Button* cancel_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    bool open_ = false;
    bool shown_ = true;  // not hidden by zen mode
    bool showing_income_ = false;  // the lines are the offline income's
    // Of the welcome back: what it tells, and the catalogue key of each line in order.
    WelcomeBack welcome_;
    std::vector<std::string> welcome_keys_;
    // Rewrites the welcome back's lines in the current language.
    void translate_welcome_back();
    // The script runner's view of show_welcome_back.
    void script_welcome_back(Money earned, bool full_week, int64_t seconds_away, int fish_grown);
};

}  // namespace game
