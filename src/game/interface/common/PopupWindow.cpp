/*
 * Runs a window through opening, open, closing and hidden. open() and close() flip is_open at
 * once, while showing_ stays true until the end of "Close" calls _on_closed(), so the window
 * remains visible as it fades. Zen mode has its own flag, shown_, and apply_visibility() combines
 * the two. When a ScreenHost is offered through Seam, its screen stack is told of opening and
 * closing; without one, _process() listens for the way back itself.
 */
#include "interface/common/PopupWindow.h"

#include "interface/common/Palette.h"

#include "interface/common/ScreenHost.h"
#include "state/Seam.h"
#include "interface/common/GameSkin.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

PopupWindow::PopupWindow(const std::string& title, gf::Vec2 size) {
    set_name("PopupWindow");
    set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    // The control covers the whole canvas and stops the pointer, so presses beside the panel land
    // in _gui_input() and not on what lies beneath.
    set_mouse_filter(gf::MouseFilter::STOP);

    window_ = make_child<gf::Panel>("Window");
    window_->set_theme_type_variation("PopupWindow");
    // Each side is anchored to the middle and offset by half the size: 1200 x 760 gives -600, 600,
    // -380 and 380, which keeps the window centred on a canvas of any size.
    for (auto [side, anchor, offset] : {std::tuple{gf::SIDE_LEFT, 0.5, -size.x / 2}, {gf::SIDE_RIGHT, 0.5, size.x / 2},
                                        {gf::SIDE_TOP, 0.5, -size.y / 2}, {gf::SIDE_BOTTOM, 0.5, size.y / 2}}) {
        window_->set_anchor(side, anchor, true);
        window_->set_offset(side, offset);
    }
    // Both animations scale the window around this point, its centre.
    window_->set_pivot_offset({size.x / 2, size.y / 2});

    title_ = window_->make_child<gf::Label>("Title");
    title_->set_text(title);
    title_->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_WIDE);
    title_->set_offset(gf::SIDE_BOTTOM, TITLE_BAND);
    title_->set_horizontal_alignment(gf::HAlign::CENTER);
    title_->set_vertical_alignment(gf::VAlign::CENTER);
    title_->set_font_size(42);
    title_->set_bold(true);
    title_->set_outline(6, kTitleOutline);
    title_->set_mouse_filter(gf::MouseFilter::IGNORE);

    close_button_ = window_->make_child<gf::TextureButton>("Close_Button");
    close_button_->set_texture_normal_path("Sprites/UI/Close_Button_Normal.png");
    close_button_->set_texture_hover_path("Sprites/UI/Close_Button_Hover.png");
    close_button_->set_texture_pressed_path("Sprites/UI/Close_Button_Pressed.png");
    close_button_->set_ignore_texture_size(true);
    close_button_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    close_button_->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_RIGHT);
    // Measured from the top right corner: 86 - 22 makes the button 64 wide, and 6 to 70 makes it
    // 64 high, inside the 76 of the title band.
    close_button_->set_offset(gf::SIDE_LEFT, -86);
    close_button_->set_offset(gf::SIDE_RIGHT, -22);
    close_button_->set_offset(gf::SIDE_TOP, 6);
    close_button_->set_offset(gf::SIDE_BOTTOM, 70);
    close_button_->set_tooltip_text("Close");
    close_button_->set_focus_mode(gf::FocusMode::NONE);
    close_button_->add_to_group("Buttons");
    close_button_->pressed.connect(this, &PopupWindow::_on_close_button_pressed);

    build_animations();
    open_sound_ = make_child<gf::SoundPlayer>("SFXOpen", OPEN_SOUND, "Effects");
    close_sound_ = make_child<gf::SoundPlayer>("SFXClose", CLOSE_SOUND, "Effects");
    apply_visibility();
}

PopupWindow::~PopupWindow() = default;

void PopupWindow::bind(gf::Binder<PopupWindow>& b) {
    b.field("is_open", &PopupWindow::is_open);
    b.method("open", &PopupWindow::open);
    b.method("close", &PopupWindow::close);
}

// The fade works on the whole control, the scale on the child named "Window", so renaming that
// child would break the tracks. The fade in is done at 0.14 s while the window still grows until
// 0.25 s.
void PopupWindow::build_animations() {
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    const gf::json clear = gf::Color{1, 1, 1, 0}, full = gf::Color{1, 1, 1, 1};
    gf::Animation in;
    in.length = 0.25;
    in.track(".", "modulate", {{0.0, clear}, {0.14, full}});
    in.track("Window", "scale", {{0.0, gf::json::array({0.9, 0.9})}, {0.25, gf::json::array({1.0, 1.0})}},
             gf::Trans::BACK, gf::Ease::OUT);
    anim_->add_animation("Open", std::move(in));
    gf::Animation out;
    out.length = 0.18;
    out.track(".", "modulate", {{0.0, full}, {0.18, clear}});
    out.track("Window", "scale", {{0.0, gf::json::array({1.0, 1.0})}, {0.18, gf::json::array({0.94, 0.94})}},
              gf::Trans::CUBIC, gf::Ease::IN);
    out.call(0.18, [this] { _on_closed(); });  // a closed window costs nothing
    anim_->add_animation("Close", std::move(out));
}

// The stack is told last, when is_open is already true, so a call back into open_screen() returns
// at the first line.
void PopupWindow::open() {
    if (is_open) return;
    is_open = true;
    showing_ = true;
    apply_visibility();
    anim_->play("Open");
    open_sound_->play(OPEN_SOUND_FROM);
    if (ScreenHost* host = Seam<ScreenHost>::get(); host && is_inside_tree()) host->screens().open_popup(this);
}

void PopupWindow::close() {
    // is_open falls before the stack hears of it, which ends a nested close_screen() here.
    // showing_ is left for _on_closed() to clear.
    if (!is_open) return;
    is_open = false;
    anim_->play("Close");
    close_sound_->play(0.0);
    if (ScreenHost* host = Seam<ScreenHost>::get()) host->screens().close_popup(this);
}

void PopupWindow::_on_closed() {
    if (is_open) return;  // opened again while it went
    showing_ = false;
    apply_visibility();
}

// Changes neither is_open nor showing_, so a window closed while zen mode hides it stays closed
// afterwards.
void PopupWindow::set_screen_shown(bool shown) {
    shown_ = shown;
    apply_visibility();
}

void PopupWindow::apply_visibility() { set_visible(showing_ && shown_); }

void PopupWindow::_process(double delta) {
    gf::Control::_process(delta);
    // In the game the screen stack's way back closes the topmost popup alone; a window
    // standing without it answers the action itself.
    if (is_open && !Seam<ScreenHost>::get() && gf::Input::instance().is_action_just_pressed("ui_end")) close();
}

void PopupWindow::_gui_input(gf::InputEvent& ev) {
    // A left press on the window's own area (not on its buttons) closes it.
    if (ev.is_mouse_button() && ev.pressed && ev.button == gf::MouseButton::LEFT) close();
}

void PopupWindow::_on_close_button_pressed() { close(); }

}  // namespace game
