#pragma once
// A developer stand-in for the pack holder: a row of pack stacks across the top of the
// tank and, under it, the fish of the last cards opened, as plain pictures. For trying
// packs out in scripts; the game's own holder takes its place in play.
// The prefab "Objects/Pack_Showcase".
#include <vector>

#include "UI/CardReceiver.h"
#include "engine/ui/Control.h"

namespace gf {
class HBoxContainer;
}

namespace game {

class Pack;

class PackShowcase : public gf::Control, public CardReceiver {
    GF_CLASS(PackShowcase, gf::Control)
public:
    static constexpr const char* PREFAB = "Objects/Pack_Showcase";
    // Pictures of dealt cards kept on show.
    static constexpr size_t MAX_CARDS = 8;

    PackShowcase();
    static void bind(gf::Binder<PackShowcase>& b);
    static void register_prefab();

    // One more pack of a set: on its stack, or on a new stack when there is none (or it is leaving).
    void add_pack(int pack_type);
    // The stack of a set that is not leaving, or null.
    Pack* stack_of(int pack_type) const;

    void deal_card(const PackDraw::Card& card) override;
    const std::vector<PackDraw::Card>& dealt() const { return dealt_; }

private:
    gf::HBoxContainer* stacks_ = nullptr;
    gf::HBoxContainer* cards_ = nullptr;
    std::vector<PackDraw::Card> dealt_;
};

}  // namespace game
