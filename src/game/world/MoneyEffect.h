#pragma once
// A short floating text ("+$5.00", "-$12.34", "+10xp") that rises from where it
// is put, fades and removes itself. The prefab "VFX/MoneyEffect".
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/CanvasItem.h"

namespace gf {
class Label;
}

namespace game {

class MoneyEffect : public gf::Node2D {
    GF_CLASS(MoneyEffect, gf::Node2D)
public:
    static constexpr const char* PREFAB = "VFX/MoneyEffect";
    // How long it shows and how far it rises.
    static constexpr double LIFETIME = 1.2;
    static constexpr double RISE = 60.0;

    MoneyEffect();
    static void bind(gf::Binder<MoneyEffect>& b);
    // Registers the prefab.
    static void register_prefab();

    const std::string& text() const { return text_; }
    // Writes the text into the label inside Relative_Position and stores it.
    void set_text(const std::string& t);
    // Writes the text `make` builds now, and again on each change of language while it floats
    // (an amount in the locale's money format, a translated "+{n}xp").
    void set_text_maker(std::function<std::string()> make);
    void _locale_changed() override;
    // The experience a fed fish gains, "+{n}xp" in the current language.
    static std::string xp_text(int64_t xp);

    void _ready() override;

private:
    std::string text_;
    std::function<std::string()> make_text_;
    gf::Node2D* relative_ = nullptr;
    gf::Label* label_ = nullptr;
};

}  // namespace game
