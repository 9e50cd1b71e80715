#pragma once
// Builds an interface control in one readable chain: it is added to its parent first,
// then placed and dressed (`build<gf::Label>(panel, "Title").font(30).click_through()`),
// and the chain converts to the control it built.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/ui/Containers.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

namespace game {

template <class T>
class ControlBuilder {
    static_assert(std::is_base_of_v<gf::Control, T>);

public:
    explicit ControlBuilder(T* control) : c_(control) {}
    T* get() const { return c_; }
    operator T*() const { return c_; }  // NOLINT: the chain ends in the control on purpose
    T* operator->() const { return c_; }

    // ---- placement --------------------------------------------------------------------
    // The anchors of the left, top, right and bottom sides, as fractions of the parent.
    ControlBuilder& anchors(double left, double top, double right, double bottom) {
        const double a[] = {left, top, right, bottom};
        for (int s = gf::SIDE_LEFT; s <= gf::SIDE_BOTTOM; ++s) c_->set_anchor(gf::Side(s), a[s], true);
        return *this;
    }
    // The sides' distances in pixels from their anchors.
    ControlBuilder& offsets(double left, double top, double right, double bottom) {
        const double o[] = {left, top, right, bottom};
        for (int s = gf::SIDE_LEFT; s <= gf::SIDE_BOTTOM; ++s) c_->set_offset(gf::Side(s), o[s]);
        return *this;
    }
    ControlBuilder& fill_parent() {
        c_->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
        return *this;
    }
    ControlBuilder& at(double x, double y) {
        c_->set_position({x, y});
        return *this;
    }
    ControlBuilder& min_size(double width, double height) {
        c_->set_custom_minimum_size({width, height});
        return *this;
    }
    // In a row: as high as it wants, centred in the row's height.
    ControlBuilder& center_vertically() {
        c_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
        return *this;
    }

    // ---- behaviour and look -----------------------------------------------------------
    // The pointer passes through to what lies below.
    ControlBuilder& click_through() {
        c_->set_mouse_filter(gf::MouseFilter::IGNORE);
        return *this;
    }
    ControlBuilder& hidden() {
        c_->hide();
        return *this;
    }
    ControlBuilder& opacity(float alpha) {
        c_->set_modulate({1, 1, 1, alpha});
        return *this;
    }

    // ---- rows and columns ---------------------------------------------------------------
    ControlBuilder& separation(double pixels)
        requires std::is_base_of_v<gf::BoxContainer, T>
    {
        c_->set_separation(pixels);
        return *this;
    }
    // Packed towards the end (the right of a row).
    ControlBuilder& packed_at_end()
        requires std::is_base_of_v<gf::BoxContainer, T>
    {
        c_->set_alignment(gf::BoxContainer::Alignment::END);
        return *this;
    }

    // ---- text -------------------------------------------------------------------------
    ControlBuilder& font(int pixels)
        requires std::is_base_of_v<gf::Label, T>
    {
        c_->set_font_size(pixels);
        return *this;
    }
    ControlBuilder& bold()
        requires std::is_base_of_v<gf::Label, T>
    {
        c_->set_bold(true);
        return *this;
    }
    ControlBuilder& outline(int pixels, const gf::Color& color)
        requires std::is_base_of_v<gf::Label, T>
    {
        c_->set_outline(pixels, color);
        return *this;
    }
    // Shows its text as it is, not as a key of the translation catalogue.
    ControlBuilder& untranslated()
        requires std::is_base_of_v<gf::Label, T>
    {
        c_->set_auto_translate(false);
        return *this;
    }
    ControlBuilder& text_right()
        requires std::is_base_of_v<gf::Label, T>
    {
        c_->set_horizontal_alignment(gf::HAlign::RIGHT);
        return *this;
    }
    ControlBuilder& text_centered_vertically()
        requires std::is_base_of_v<gf::Label, T>
    {
        c_->set_vertical_alignment(gf::VAlign::CENTER);
        return *this;
    }

    // ---- pictures -----------------------------------------------------------------------
    // Shows the picture at `path` scaled into the control, keeping its proportions, centred.
    ControlBuilder& picture(const std::string& path)
        requires std::is_base_of_v<gf::TextureRect, T>
    {
        c_->set_texture_path(path);
        c_->set_ignore_texture_size(true);
        c_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
        return *this;
    }

private:
    T* c_;
};

// A new control of type T named `name` under parent, ready to be placed and dressed.
template <class T>
ControlBuilder<T> build(gf::Node& parent, const std::string& name) {
    return ControlBuilder<T>(parent.make_child<T>(name));
}
// The same for a control made elsewhere (it keeps its own name).
template <class T>
ControlBuilder<T> build(gf::Node& parent, std::unique_ptr<T> made) {
    return ControlBuilder<T>(parent.add_child(std::move(made)));
}

}  // namespace game
