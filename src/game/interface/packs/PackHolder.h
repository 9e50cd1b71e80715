#pragma once
// The strip above the tank where bought packs wait, one stack per set in the order the
// stacks were made, and where opened packs lay out their fish cards in the order they
// were drawn. It tells the tank how many fish are still waiting. It lives in the tank
// on a canvas layer of its own and stays through changes of tank.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/CardRow.h"
#include "interface/packs/CardReceiver.h"
#include "rules/Vocabulary.h"
#include "engine/core/Signal.h"
#include "engine/scene/CanvasItem.h"

namespace game {

class FishCard;
class PackWrapper;
class Main;

// What the holder needs of a stack of unopened packs of one set (the pack prefabs'
// objects offer it).
class PackStack {
public:
    virtual ~PackStack() = default;
    // The set of the stack's packs.
    virtual PackSet stack_pack_type() const = 0;
    virtual int num_packs() const = 0;
    // Shows the new count; a lower count brings the next pack to the top.
    virtual void set_num_packs(int n) = 0;
    // Where the stack's opened cards go (the holder that holds it).
    virtual void set_card_receiver(CardReceiver* /*receiver*/) {}
};

// What a pack item of the shop offers the holder, which subscribes to every object tagged
// "Pack_Shop_Elems" without knowing its class.
class PackBoughtSource {
public:
    virtual ~PackBoughtSource() = default;
    // pack_bought(pack_type, count)
    virtual gf::Signal<PackSet, int>& pack_bought_signal() = 0;
};

class PackHolder : public gf::Node2D, public CardRow, public CardReceiver {
    GF_CLASS(PackHolder, gf::Node2D)
public:
    static constexpr const char* SCENE_NAME = "Pack_Holder";
    // The holder's canvas layer: over the fish, under the screens that open over the tank.
    static constexpr int CANVAS_LAYER = 1;
    // Row layout, in canvas units: both rows share one strip below the interface bar.
    static constexpr double ROW_Y = 312;
    static constexpr double LEFT = 40, RIGHT = 1880;
    static constexpr double PACK_SLOT = 200;
    static constexpr double CARD_SCALE = 0.9;
    static constexpr double CARD_GAP = 18;
    // Between the last stack and the first card.
    static constexpr double ROWS_GAP = 48;
    // Cards dealt in one frame flip up one after another, this far apart.
    static constexpr double DEAL_STAGGER = 0.07;

    PackHolder();
    ~PackHolder() override;
    static void bind(gf::Binder<PackHolder>& b);

    // One more unopened pack of a set: the set's stack counts one up, or a new stack made
    // by the set's pack prefab joins the end of the pack row. Null (and a log line) when
    // the set has no pack prefab or its prefab makes no stack.
    PackStack* add_pack(PackSet pack_type);
    // Puts a card at the end of the card row; it enters the scene (and sets itself up) at once.
    FishCard* add_card(std::unique_ptr<FishCard> card);
    // Makes the fish card of a drawn card and adds it to the row at once.
    void deal_card(const PackDraw::Card& card) override;
    // Removes every stack and every card at once (a reset of the game).
    void clear_fish_cards() override;
    // Four fish for every unopened pack plus every card still in the row.
    int num_fish() const override;

    // The pack row, in order of creation, leaving out stacks already being removed.
    std::vector<PackStack*> stacks() const;
    // The card row, in order of drawing: cards whose fish was added count until they leave.
    std::vector<FishCard*> cards() const;

    // One card's fish went into the tank.
    gf::Signal<> fish_added;

    void _on_pack_bought(PackSet pack_type, int count);
    void _on_card_added_to_game();
    void _on_card_left_row(FishCard* card);

    gf::Node2D* packs_container() const { return packs_; }
    gf::Node2D* cards_container() const { return cards_; }

    // Where the row puts a stack or a card now (canvas units of the holder's layer).
    gf::Vec2 pack_slot(size_t index) const;
    gf::Vec2 card_slot(size_t index, size_t count) const;

    void _ready() override;
    void _process(double delta) override;

private:
    void connect_pack_items();
    std::vector<PackWrapper*> wrappers() const;
    // Moves stacks and cards towards their places; `snap` puts them there at once.
    void layout(double delta, bool snap);
    // For scripts and tests: a card made from the card prefab with these values, dealt into the row.
    std::string script_deal_card(std::string fish, Rarity rarity, FishColor tint, PackSet pack_type,
                                 int alt_painted_color);
    FishCard* make_card(const PackDraw::Card& card);
    bool script_add_pack(PackSet pack_type) { return add_pack(pack_type) != nullptr; }

    gf::Node2D* packs_ = nullptr;
    gf::Node2D* cards_ = nullptr;
    // The frame of the latest card dealt and how many came in that frame.
    uint64_t deal_frame_ = 0;
    int dealt_in_frame_ = 0;
};

// Puts the pack holder, on its own canvas layer, into the tank of the scene root.
void build_pack_holder(Main& main);

}  // namespace game
