#pragma once
// The inspector's name line: the species' name (or "???" for a species never raised, or
// the fish's nickname as typed) in the colour of its tint, centred, with a rename button
// that opens an edit field in the name's place. Nicknames are typed text in any script
// (the edit field takes an input method's composition); they are cut to 32 characters,
// never inside a character.
#include <memory>
#include <string>

#include "rules/Vocabulary.h"
#include "engine/core/Signal.h"
#include "engine/ui/Containers.h"

namespace gf {
class Button;
class Label;
class LineEdit;
}  // namespace gf

namespace game {

class NameRow : public gf::HBoxContainer {
    GF_CLASS(NameRow, gf::HBoxContainer)
public:
    static constexpr size_t max_nickname_len = 32;
    // Typed texts longer than this widen the name panel as they grow.
    static constexpr size_t WIDEN_FROM = 8;

    explicit NameRow(int font_size = 34);
    static void bind(gf::Binder<NameRow>& b);

    // The rainbow colouring of the name is on.
    bool rainbow = false;
    // Seconds of rainbow colouring so far; never reset.
    double timer = 0.0;

    void set_display_name(const std::string& fish_name, const std::string& fish_nickname);
    void set_color(FishColor fish_color);
    // Closes the edit field; a non-empty text becomes the new nickname (line breaks removed, cut).
    void release_text_edit(const std::string& new_text);
    bool line_edit_has_focus() const;
    // Opens the edit field in the name's place with the keyboard focus (the rename button).
    void begin_rename();
    bool editing() const;

    // A typed nickname as it is kept: line breaks removed, at most 32 characters.
    static std::string clean_nickname(const std::string& typed);

    // Puts a control at the end of the row, after the right spacer (the row form's lock).
    template <class T>
    T* add_trailing(std::unique_ptr<T> c) {
        return add_child(std::move(c));
    }

    gf::Signal<const std::string&> new_nickname_entered;

    gf::Control* name_panel() const { return name_panel_; }
    gf::Label* name_label() const { return name_label_; }
    // The edit field (made when first needed).
    gf::LineEdit* line_edit();
    gf::Button* rename_button() const { return rename_; }
    gf::Control* left_spacer() const { return left_; }
    gf::Control* right_spacer() const { return right_; }

    void _process(double delta) override;

private:
    void _on_text_changed(const std::string& text);
    void _on_name_panel_resized();

    gf::Control* left_ = nullptr;
    gf::Control* right_ = nullptr;
    gf::MarginContainer* name_panel_ = nullptr;
    gf::Label* name_label_ = nullptr;
    gf::LineEdit* edit_ = nullptr;
    int font_size_ = 34;
    gf::Button* rename_ = nullptr;
};

}  // namespace game
