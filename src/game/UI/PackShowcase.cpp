/*
 * Lays out two centred rows, pack stacks above and card pictures below, and links them: each stack
 * gets this object as its card receiver, so the cards it deals come back through deal_card. Packs
 * of one type share a stack and only raise its count. The pictures are a short moving window,
 * while the list of dealt cards keeps growing for scripts to read.
 */
#include "UI/PackShowcase.h"

#include "UI/Pack.h"
#include "core/Helpers.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
constexpr double kTop = 140, kStacksHeight = 270, kCardHeight = 120;
}

PackShowcase::PackShowcase() {
    set_name("Pack_Showcase");
    set_mouse_filter(gf::MouseFilter::IGNORE);
    set_position({0, kTop});
    // 270 for the stacks, 120 for the cards and 20 to spare make a height of 410.
    set_size({gf::UI_CANVAS_SIZE.x, kStacksHeight + kCardHeight + 20});
    stacks_ = make_child<gf::HBoxContainer>("Stacks");
    stacks_->set_alignment(gf::BoxContainer::Alignment::CENTER);
    stacks_->set_separation(26);
    stacks_->set_position({0, 0});
    stacks_->set_size({gf::UI_CANVAS_SIZE.x, kStacksHeight});
    cards_ = make_child<gf::HBoxContainer>("Cards");
    cards_->set_alignment(gf::BoxContainer::Alignment::CENTER);
    cards_->set_separation(14);
    cards_->set_position({0, kStacksHeight + 10});
    cards_->set_size({gf::UI_CANVAS_SIZE.x, kCardHeight});
}

void PackShowcase::bind(gf::Binder<PackShowcase>& b) {
    b.method("add_pack", &PackShowcase::add_pack);
    b.getter("num_dealt", [](const PackShowcase& s) { return s.dealt().size(); });
}

void PackShowcase::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<PackShowcase>(); });
}

// A leaving stack is passed over, so a pack added meanwhile starts a fresh stack instead of
// joining one about to go.
Pack* PackShowcase::stack_of(int pack_type) const {
    for (const auto& c : stacks_->children())
        if (auto* p = dynamic_cast<Pack*>(c.get()); p && p->pack_type == pack_type && !p->is_leaving()) return p;
    return nullptr;
}

void PackShowcase::add_pack(int pack_type) {
    if (Pack* p = stack_of(pack_type)) {
        p->set_num_packs(p->num_packs() + 1);
        return;
    }
    auto made = Helpers::pack_int_to_instance(pack_type);
    auto* pack = dynamic_cast<Pack*>(made.get());
    // Until the cast has succeeded `made` still owns the node, so returning here destroys it;
    // after release() the raw pointer is the owner until add_child takes it.
    if (!pack) return;
    made.release();
    pack->set_card_receiver(this);
    pack->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    stacks_->add_child(std::unique_ptr<Pack>(pack));
}

void PackShowcase::deal_card(const PackDraw::Card& card) {
    dealt_.push_back(card);
    std::vector<gf::Node*> shown;
    for (const auto& c : cards_->children())
        if (!c->is_queued_for_deletion()) shown.push_back(c.get());
    if (shown.size() >= MAX_CARDS) shown.front()->queue_free();
    auto* pic = cards_->make_child<gf::TextureRect>("Card");
    pic->set_mouse_filter(gf::MouseFilter::IGNORE);
    pic->set_ignore_texture_size(true);
    pic->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    pic->set_custom_minimum_size({150, kCardHeight});
    pic->set_texture(Helpers::get_fish_texture(card.fish, card.tint, 2, false, card.alt_painted_color));
    if (card.tint == Globals::VOID) pic->set_shader_param("Voidfish", true);
    auto* label = pic->make_child<gf::Label>("Rarity");
    label->set_auto_translate(false);
    label->set_text(Helpers::translate_color_rarity(card.tint, static_cast<int>(card.rarity)));
    label->set_font_color(Globals::rarity_text_color(static_cast<int>(card.rarity)));
    label->set_outline(4, {0.03f, 0.07f, 0.15f, 1});
    label->set_bold(true);
    label->set_horizontal_alignment(gf::HAlign::CENTER);
    // The label fills the bottom 24 of the picture's 120, from y = 96.
    label->set_position({0, kCardHeight - 24});
    label->set_size({150, 24});
}

}  // namespace game
