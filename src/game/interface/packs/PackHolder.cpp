/*
 * Keeps a row of pack stacks and the row of fish cards dealt from them. A bought pack raises the
 * count of a living stack of its set or gets a new stack in a wrapper, and the stacks send their
 * opened cards back here through deal_card. The child nodes are the only record of both rows: the
 * lists are gathered from them on each call, without nodes on their way out. While there are
 * children, each frame slides them towards slots worked out from the current counts, so gaps close
 * by themselves.
 */
#include "interface/packs/PackHolder.h"

#include "state/Seam.h"

#include <algorithm>

#include "interface/packs/FishCard.h"
#include "interface/common/ScreenHost.h"
#include "world/Tank.h"
#include "interface/packs/PackWrapper.h"
#include "state/Helpers.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Control.h"

namespace game {
namespace {
// How quickly stacks and cards slide to new places when the rows change (per second).
constexpr double kSlideRate = 14.0;
constexpr double kCanvasCentreX = 960;

// Covers a share of the remaining way: at 60 frames per second k is 14 / 60, about 0.23. The cap
// at 1 stops a long frame, from about 0.07 s, from overshooting. Within 0.1 units (0.01 squared)
// it lands exactly, as the shrinking steps would otherwise go on.
void slide(gf::Node2D* n, gf::Vec2 to, double delta, bool snap) {
    gf::Vec2 at = n->position();
    if (snap) {
        n->set_position(to);
        return;
    }
    double k = std::min(1.0, delta * kSlideRate);
    gf::Vec2 next = at + (to - at) * k;
    if ((to - next).length_squared() < 0.01) next = to;
    n->set_position(next);
}
}  // namespace

PackHolder::PackHolder(const CardServices& cards, const PackServices& packs)
    : card_services_(cards), pack_services_(packs) {
    set_name(SCENE_NAME);
    packs_ = make_child<gf::Node2D>("Packs");
    cards_ = make_child<gf::Node2D>("Cards");
    // The tank counts the waiting fish and drops them on a reset through this.
    Seam<CardRow>::offer_while_in_tree(*this, *this);
}

PackHolder::~PackHolder() = default;

void PackHolder::bind(gf::Binder<PackHolder>& b) {
    b.getter("num_fish", &PackHolder::num_fish);
    b.getter("num_stacks", [](const PackHolder& h) { return h.stacks().size(); });
    b.getter("num_cards", [](const PackHolder& h) { return h.cards().size(); });
    b.method("add_pack", &PackHolder::script_add_pack);
    b.method("clear_fish_cards", &PackHolder::clear_fish_cards);
    // deal_card(fish, rarity, tint, pack_type, alt_painted_color): the new card's path, "" when refused.
    b.method("deal_card", &PackHolder::script_deal_card);
}

void PackHolder::_ready() {
    gf::Node2D::_ready();
    // The shop's pack items may join the scene after the holder within the first frame.
    connect_pack_items();
    call_deferred([this] { connect_pack_items(); });
}

void PackHolder::connect_pack_items() {
    gf::SceneTree* t = tree();
    // The deferred call may come when the holder is no longer in a tree. Group members that do not
    // offer the bought signal are passed over.
    if (!t) return;
    for (gf::Node* n : t->nodes_in_group("Pack_Shop_Elems"))
        if (auto* src = dynamic_cast<PackBoughtSource*>(n))
            src->pack_bought_signal().connect(this, &PackHolder::_on_pack_bought);
}

void PackHolder::_on_pack_bought(PackSet pack_type, int count) {
    // Packs go in one at a time: 3 of a set without a stack make one stack with the first, and the
    // other two raise its count to 3.
    for (int i = 0; i < count; ++i) add_pack(pack_type);
}

// ---- the pack row -------------------------------------------------------------------

std::vector<PackWrapper*> PackHolder::wrappers() const {
    std::vector<PackWrapper*> out;
    for (auto& c : packs_->children()) {
        auto* w = dynamic_cast<PackWrapper*>(c.get());
        if (w && !w->is_being_removed() && w->stack()) out.push_back(w);
    }
    return out;
}

std::vector<PackStack*> PackHolder::stacks() const {
    std::vector<PackStack*> out;
    for (PackWrapper* w : wrappers()) out.push_back(w->stack());
    return out;
}

PackStack* PackHolder::add_pack(PackSet pack_type) {
    // A stack that has just given its last pack is on its way out: a new one takes the pack.
    for (PackStack* s : stacks())
        if (s->stack_pack_type() == pack_type && s->num_packs() > 0) {
            s->set_num_packs(s->num_packs() + 1);
            return s;
        }
    // Path and prefab are checked before anything is made, so the log can tell a missing prefab
    // from one that makes the wrong kind of node.
    std::string path = Helpers::pack_prefab_path(pack_type);
    if (path.empty() || !gf::has_prefab(path)) {
        gf::log_line("Pack_Holder: set " + std::to_string(int(pack_type)) + " has no pack prefab" +
                     (path.empty() ? std::string() : " (" + path + ")") + "; the pack was not added");
        return nullptr;
    }
    std::unique_ptr<gf::Node> node = Helpers::pack_int_to_instance(pack_type);
    // The cast pointer refers to the object that node owns. It stays valid when the ownership
    // moves to the wrapper below, and a failed cast frees the node on return.
    auto* stack = dynamic_cast<PackStack*>(node.get());
    if (!stack) {
        gf::log_line("Pack_Holder: " + path + " makes no pack stack; the pack was not added");
        return nullptr;
    }
    // Both must be set before the wrapper is added, because a stack takes its draw from the
    // services as it first enters the scene.
    stack->set_card_receiver(this);
    stack->set_pack_services(pack_services_);
    // A stack drawn as a control sits centred on its slot.
    if (auto* c = dynamic_cast<gf::Control*>(node.get())) c->set_position(-c->size() / 2);
    // Counted before the new wrapper joins: with 2 stacks shown the new one gets index 2, the
    // third slot.
    size_t index = wrappers().size();
    auto* w = packs_->add_child(std::make_unique<PackWrapper>(std::move(node), stack));
    w->set_position(pack_slot(index));
    return stack;
}

// Gives the slot's middle, hence the 0.5: the first stack sits half a slot to the right of LEFT.
gf::Vec2 PackHolder::pack_slot(size_t index) const { return {LEFT + PACK_SLOT * (double(index) + 0.5), ROW_Y}; }

// ---- the card row -------------------------------------------------------------------

std::vector<FishCard*> PackHolder::cards() const {
    std::vector<FishCard*> out;
    for (auto& c : cards_->children()) {
        auto* card = dynamic_cast<FishCard*>(c.get());
        if (card && card->in_row() && !card->is_being_removed()) out.push_back(card);
    }
    return out;
}

FishCard* PackHolder::add_card(std::unique_ptr<FishCard> card) {
    if (!card) return nullptr;
    // The new card counts itself, so it starts at its final slot and only the cards before it
    // slide to make room.
    size_t count = cards().size() + 1;
    card->set_position(card_slot(count - 1, count));
    card->set_scale({CARD_SCALE, CARD_SCALE});
    if (gf::SceneTree* t = tree()) {
        // Cards dealt in the same frame get delays of 0, 1, 2 and so on times DEAL_STAGGER, so a
        // pack's cards appear one after another. A new frame starts again at 0.
        if (t->frame_count() != deal_frame_) {
            deal_frame_ = t->frame_count();
            dealt_in_frame_ = 0;
        }
        card->deal_delay = DEAL_STAGGER * dealt_in_frame_++;
    }
    card->added_to_game.connect(this, &PackHolder::_on_card_added_to_game);
    card->left_row.connect(this, &PackHolder::_on_card_left_row);
    return cards_->add_child(std::move(card));
}

gf::Vec2 PackHolder::card_slot(size_t index, size_t count) const {
    const double w = FishCard::WIDTH * CARD_SCALE;
    double pitch = w + CARD_GAP;
    size_t stacks_shown = wrappers().size();
    double left = stacks_shown ? LEFT + PACK_SLOT * double(stacks_shown) + ROWS_GAP : LEFT;
    double room = RIGHT - left;
    // With made-up sizes of w = 100, gap 10 and room 320, four cards need 100 + 3 * 110 = 430.
    // That is too long, so the pitch becomes (320 - 100) / 3, about 73, and the row fills the room
    // exactly.
    double row = count ? w + pitch * double(count - 1) : 0.0;
    // A long row closes up, the cards overlapping, to stay in the strip.
    if (row > room && count > 1) {
        pitch = (room - w) / double(count - 1);
        row = room;
    }
    // The row is centred on the canvas unless that would push it over the stacks or past RIGHT.
    // The max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow, for instance when a full row leaves no play.
    double centre = std::clamp(kCanvasCentreX, left + row / 2, std::max(left + row / 2, RIGHT - row / 2));
    return {centre - row / 2 + w / 2 + pitch * double(index), ROW_Y};
}

// Unopened packs count as the fish they will give: at 4 per pack, 3 packs and 2 cards make 14.
int PackHolder::num_fish() const {
    int packs = 0;
    for (PackStack* s : stacks()) packs += std::max(0, s->num_packs());
    return pack_services_.draws.fish_per_pack() * packs + int(cards().size());
}

void PackHolder::_on_card_added_to_game() { fish_added.emit(); }

void PackHolder::_on_card_left_row(FishCard*) {
    // Easy-click hovering ends with the row; the next row needs a click again.
    if (cards().empty()) card_services_.pointer.set_card_mouse_toggle(false);
}

void PackHolder::clear_fish_cards() {
    // Goes over the raw children instead of wrappers() and cards(), so wrappers without a stack
    // and cards no longer in the row go as well.
    for (auto& c : packs_->children()) c->queue_free();
    for (auto& c : cards_->children()) c->queue_free();
    card_services_.pointer.set_card_mouse_toggle(false);
}

void PackHolder::_process(double delta) {
    gf::Node2D::_process(delta);
    if (packs_->child_count() == 0 && cards_->child_count() == 0) return;
    layout(delta, false);
}

// With snap the nodes jump to their slots and delta is not used. Wrappers without a stack are
// dropped first, and the lists are gathered after that.
void PackHolder::layout(double delta, bool snap) {
    // A wrapper whose stack has gone goes too.
    for (auto& c : packs_->children()) {
        auto* w = dynamic_cast<PackWrapper*>(c.get());
        if (w && !w->is_being_removed() && !w->stack()) w->queue_free();
    }
    std::vector<PackWrapper*> ws = wrappers();
    for (size_t i = 0; i < ws.size(); ++i) slide(ws[i], pack_slot(i), delta, snap);
    std::vector<FishCard*> cs = cards();
    for (size_t i = 0; i < cs.size(); ++i) slide(cs[i], card_slot(i, cs.size()), delta, snap);
}

void PackHolder::deal_card(const PackDraw::Card& card) { make_card(card); }

FishCard* PackHolder::make_card(const PackDraw::Card& drawn) {
    // The card gets its fields before add_card puts it into the scene, so it enters complete.
    auto card = std::make_unique<FishCard>(card_services_);
    card->fish = drawn.fish;
    card->rarity = drawn.rarity;
    card->tint = drawn.tint;
    card->pack_type = drawn.pack_type;
    card->alt_painted_color = drawn.alt_painted_color;
    return add_card(std::move(card));
}

std::string PackHolder::script_deal_card(std::string fish, Rarity rarity, FishColor tint,
                                         PackSet pack_type, int alt_painted_color) {
    // Only names given by scripts are checked here; cards drawn from packs go straight to
    // make_card.
    if (!card_services_.catalogue.has_fish(fish)) {
        gf::log_line("Pack_Holder.deal_card: no fish " + fish + " in the catalogue");
        return {};
    }
    // The braces follow the field order of PackDraw::Card, with the set first, which differs from
    // the order of the parameters.
    FishCard* raw = make_card({pack_type, rarity, fish, tint, alt_painted_color});
    return raw ? raw->path() : std::string();
}

// Needs the tank to be in the scene already. The holder joins its layer first, so both enter the
// tree together, and the tank then owns them. This layer is also the one a stack finds when it
// looks for a place for its burst.
void build_pack_holder(ScreenHost& host, const CardServices& cards, const PackServices& packs) {
    auto* tank = host.scene_root().get_node_as<Tank>("Tank");
    if (!tank) {
        gf::log_line("Pack_Holder: the scene has no tank to hold packs");
        return;
    }
    auto layer = std::make_unique<gf::CanvasLayer>(PackHolder::CANVAS_LAYER);
    layer->set_name("Pack_Layer");
    layer->add_child(std::make_unique<PackHolder>(cards, packs));
    tank->add_child(std::move(layer));
}

}  // namespace game
