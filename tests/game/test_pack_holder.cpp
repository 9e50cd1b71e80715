// The pack holder: stacks per set in order of creation, the card row, the count of waiting
// fish, the shop's pack items, clearing, and the ways the pointer takes a row of cards.
// The holder stands alone with stand-in services and stacks; the last tests run it in the
// game scene, where the tank counts, clears and keeps it.
#include "test_cards_fixture.h"

#include "app/GameScene.h"
#include "interface/packs/PackWrapper.h"
#include "world/FoodParent.h"
#include "world/Tank.h"
#include "state/Globals.h"
#include "engine/ui/Gui.h"

using cards_test::CardSceneTest;
using cards_test::CardsInGameTest;
using cards_test::FakePack;
using cards_test::drawn;
using game::FishCard;
using game::FishColor;
using game::PackSet;
using game::WaterType;

namespace {

class PackHolderTest : public CardSceneTest {
protected:
    void SetUp() override {
        CardSceneTest::SetUp();
        cards_test::register_fake_packs();
        holder = layer->add_child(std::make_unique<game::PackHolder>(fakes.cards(), fakes.packs()));
        step();
    }
    FishCard* deal(const std::string& fish, int rarity = 0, int tint = FishColor::COMMON, int set = 0) {
        holder->deal_card(drawn(fish, rarity, tint, set));
        return holder->cards().back();
    }

    game::PackHolder* holder = nullptr;
};

TEST_F(PackHolderTest, PacksBoughtABAGiveTwoStacksInOrderOfCreation) {
    holder->add_pack(PackSet::FRESHWATER_FRIENDS);
    holder->add_pack(PackSet::TROPICAL);
    holder->add_pack(PackSet::FRESHWATER_FRIENDS);
    auto stacks = holder->stacks();
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0]->stack_pack_type(), PackSet::FRESHWATER_FRIENDS);
    EXPECT_EQ(stacks[0]->num_packs(), 2);
    EXPECT_EQ(stacks[1]->stack_pack_type(), PackSet::TROPICAL);
    EXPECT_EQ(stacks[1]->num_packs(), 1);
    EXPECT_EQ(holder->num_fish(), 12);
    // Each pack counts as many fish as a pack gives now.
    fakes.draws.per_pack = 5;
    EXPECT_EQ(holder->num_fish(), 15);
    // Every stack deals into the holder and works with the holder's services.
    auto* first = dynamic_cast<FakePack*>(stacks[0]);
    auto* second = dynamic_cast<FakePack*>(stacks[1]);
    ASSERT_TRUE(first && second);
    for (FakePack* s : {first, second}) {
        EXPECT_EQ(s->receiver, holder);
        EXPECT_EQ(s->services_given, &fakes.draws);
    }
    // The stacks stand in the pack row from the left, the first made first.
    step(30);
    EXPECT_LT(first->global_position().x, second->global_position().x);
}

TEST_F(PackHolderTest, APackOfASetWhoseStackIsLeavingStartsANewStack) {
    game::PackStack* old = holder->add_pack(PackSet::RIVER);
    old->set_num_packs(0);  // opened its last pack; it leaves the scene shortly
    game::PackStack* fresh = holder->add_pack(PackSet::RIVER);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->num_packs(), 1);
    EXPECT_EQ(holder->num_fish(), 4);
    // Once the old stack is gone its place in the row goes too.
    dynamic_cast<FakePack*>(old)->queue_free();
    step();
    EXPECT_EQ(holder->stacks().size(), 1u);
    EXPECT_EQ(holder->packs_container()->child_count(), 1u);
}

TEST_F(PackHolderTest, ASetWithoutAPackPrefabAddsNothing) {
    EXPECT_EQ(holder->add_pack(static_cast<PackSet>(9)), nullptr);
    gf::register_prefab(game::Helpers::pack_prefab_path(PackSet::OCEAN), [] { return std::make_unique<gf::Node2D>(); });
    EXPECT_EQ(holder->add_pack(PackSet::OCEAN), nullptr);  // a prefab that makes no stack
    EXPECT_TRUE(holder->stacks().empty());
    EXPECT_EQ(holder->num_fish(), 0);
}

TEST_F(PackHolderTest, WaitingFishCountUntilTheirCardsLeaveTheRow) {
    holder->add_pack(PackSet::FRESHWATER_FRIENDS);
    holder->add_pack(PackSet::FRESHWATER_FRIENDS);
    // One pack opened into four cards.
    holder->stacks()[0]->set_num_packs(1);
    FishCard* cards[4] = {deal("Goldfish"), deal("Neon Tetra"), deal("Platy"), deal("Betta", 1)};
    EXPECT_EQ(holder->num_fish(), 8);
    int signalled = 0;
    holder->fish_added.connect(nullptr, "count", [&] { ++signalled; });
    EXPECT_TRUE(cards[0]->check_tank_and_add_to_game());
    EXPECT_TRUE(cards[1]->check_tank_and_add_to_game());
    EXPECT_FALSE(cards[1]->check_tank_and_add_to_game());  // once only
    EXPECT_EQ(signalled, 2);
    EXPECT_EQ(fakes.tank.added.size(), 2u);
    EXPECT_EQ(holder->num_fish(), 8);  // still in the row while they dive
    settle();
    EXPECT_EQ(holder->num_fish(), 6);  // 2 cards plus one pack
    EXPECT_EQ(holder->cards(), (std::vector<FishCard*>{cards[2], cards[3]}));
}

TEST_F(PackHolderTest, DealtCardsCarryTheDrawAndFlipUpOneAfterAnother) {
    holder->deal_card(drawn("Betta", 2, FishColor::PAINTED, PackSet::RIVER, 3));
    holder->deal_card(drawn("Koi", 1, FishColor::GOLD, PackSet::RIVER));
    auto row = holder->cards();
    ASSERT_EQ(row.size(), 2u);
    const FishCard* c = row[0];
    EXPECT_EQ(c->fish, "Betta");
    EXPECT_EQ(c->rarity, game::Rarity::EPIC);
    EXPECT_EQ(c->tint, FishColor::PAINTED);
    EXPECT_EQ(c->pack_type, PackSet::RIVER);
    EXPECT_EQ(c->alt_painted_color, 3);
    EXPECT_EQ(c->scene_file_path(), FishCard::PREFAB);
    EXPECT_DOUBLE_EQ(row[0]->deal_delay, 0.0);
    EXPECT_DOUBLE_EQ(row[1]->deal_delay, game::PackHolder::DEAL_STAGGER);
    // Made with the holder's services: the first card of a species records it as seen.
    EXPECT_TRUE(row[0]->is_new());
    EXPECT_TRUE(fakes.registry.is_fish_seen("Koi"));
    step();
    holder->deal_card(drawn("Platy"));
    EXPECT_DOUBLE_EQ(holder->cards().back()->deal_delay, 0.0) << "a later frame deals anew";
}

TEST_F(PackHolderTest, ScriptsDealOnlySpeciesOfTheCatalogue) {
    auto refused = holder->call("deal_card", {"Nessie", 0, 0, 0, -1});
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, "");
    EXPECT_TRUE(holder->cards().empty());
    auto path = holder->call("deal_card", {"Betta", 1, 2, 0, -1});
    ASSERT_EQ(holder->cards().size(), 1u);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, holder->cards()[0]->path());
    EXPECT_EQ(holder->cards()[0]->tint, FishColor::GOLD);
}

TEST_F(PackHolderTest, CardsStandInARowInTheOrderDrawnAndCloseUpWhenLong) {
    std::vector<FishCard*> dealt;
    for (int i = 0; i < 4; ++i) dealt.push_back(deal("Goldfish"));
    step(30);
    for (size_t i = 1; i < dealt.size(); ++i) {
        EXPECT_GT(at(dealt[i]).x - at(dealt[i - 1]).x, FishCard::WIDTH * game::PackHolder::CARD_SCALE);
        EXPECT_EQ(at(dealt[i]).y, game::PackHolder::ROW_Y);
    }
    // Twenty cards still fit between the edges of the strip, overlapping.
    for (int i = 0; i < 16; ++i) dealt.push_back(deal("Goldfish"));
    step(60);
    double half = FishCard::WIDTH * game::PackHolder::CARD_SCALE / 2;
    EXPECT_GE(at(dealt.front()).x - half, game::PackHolder::LEFT - 0.5);
    EXPECT_LE(at(dealt.back()).x + half, game::PackHolder::RIGHT + 0.5);
    for (size_t i = 1; i < dealt.size(); ++i) EXPECT_GT(at(dealt[i]).x, at(dealt[i - 1]).x);
}

TEST_F(PackHolderTest, ClearingRemovesStacksAndCardsAtOnceAndEndsEasyClick) {
    holder->add_pack(PackSet::GIANT);
    deal("Goldfish");
    deal("Goldfish");
    fakes.pointer.toggle = true;
    holder->clear_fish_cards();
    EXPECT_EQ(holder->num_fish(), 0);
    EXPECT_FALSE(fakes.pointer.toggle);
    step();
    EXPECT_EQ(holder->cards_container()->child_count(), 0u);
    EXPECT_EQ(holder->packs_container()->child_count(), 0u);
}

// ---- the pointer ------------------------------------------------------------------------

TEST_F(PackHolderTest, AStackRisesWhileThePointerIsOnItsPlace) {
    auto* stack = dynamic_cast<FakePack*>(holder->add_pack(PackSet::FRESHWATER_FRIENDS));
    step(30);
    auto* wrapper = dynamic_cast<game::PackWrapper*>(holder->packs_container()->child(0));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->state_machine()->current_state(), "Idle");
    double rest = stack->global_position().y;
    move_to(wrapper->global_position());
    EXPECT_EQ(wrapper->state_machine()->current_state(), "Hover");
    step(20);
    EXPECT_DOUBLE_EQ(stack->global_position().y, rest + game::PackWrapper::LIFT);
    move_to(kAway);
    EXPECT_EQ(wrapper->state_machine()->current_state(), "Idle");
    step(20);
    EXPECT_DOUBLE_EQ(stack->global_position().y, rest);
}

TEST_F(PackHolderTest, BrushingWithTheButtonHeldAddsEveryCardPassed) {
    std::vector<FishCard*> row;
    for (const char* f : {"Goldfish", "Neon Tetra", "Platy"}) row.push_back(deal(f));
    step(30);
    fakes.pointer.held = true;  // pressed on the water, below the cards
    for (FishCard* c : row) move_to(at(c));
    for (FishCard* c : row) EXPECT_TRUE(c->fish_added()) << c->fish;
    EXPECT_EQ(fakes.tank.added.size(), 3u);
    fakes.pointer.held = false;
    // Without the button, passing over a card only lifts it.
    FishCard* next = deal("Zebra Danio");
    settle();
    move_to(at(next));
    EXPECT_FALSE(next->fish_added());
    EXPECT_EQ(next->state_machine()->current_state(), "Hover");
}

TEST_F(PackHolderTest, EasyClickHoverEndsWithTheRowUntilTheNextClick) {
    fakes.pointer.rsi = true;
    FishCard* a = deal("Goldfish");
    FishCard* b = deal("Neon Tetra");
    step(30);
    click(a);
    EXPECT_TRUE(a->fish_added());
    EXPECT_TRUE(fakes.pointer.toggle);
    move_to(at(b));  // no button: hovering adds
    EXPECT_TRUE(b->fish_added());
    move_to(kAway);
    settle();
    EXPECT_FALSE(fakes.pointer.toggle);  // the last card left
    FishCard* c = deal("Platy");
    FishCard* d = deal("Zebra Danio");
    step(30);
    move_to(at(c));
    EXPECT_FALSE(c->fish_added());
    click(d);
    EXPECT_TRUE(d->fish_added());
    move_to(at(c));
    EXPECT_TRUE(c->fish_added());
}

TEST_F(PackHolderTest, EasyClickTurnsOnEvenWhenThePressedCardCannotGoIn) {
    fakes.pointer.rsi = true;
    fakes.tank.water = WaterType::SALTWATER;
    FishCard* fresh = deal("Goldfish", 0, FishColor::COMMON, PackSet::FRESHWATER_FRIENDS);
    FishCard* salt = deal("Clownfish", 0, FishColor::COMMON, PackSet::TROPICAL);
    step(30);
    click(fresh);
    EXPECT_FALSE(fresh->fish_added());
    EXPECT_TRUE(fakes.pointer.toggle);
    move_to(at(salt));
    EXPECT_TRUE(salt->fish_added());
}

TEST_F(PackHolderTest, AScreenOverTheCardsKeepsThePointerFromThem) {
    gf::Gui& gui = gf::install_gui(*tree);
    FishCard* c = deal("Goldfish");
    step(30);
    auto* screen_layer = tree->root()->make_child<gf::CanvasLayer>("Screen_Layer");
    screen_layer->set_layer(2);
    auto* screen = screen_layer->make_child<gf::Control>("Screen");
    screen->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    gui.layout();
    fakes.pointer.held = true;  // even a brush with the button held
    press({100, 1000});
    move_to(at(c));
    EXPECT_FALSE(c->fish_added());
    EXPECT_NE(c->state_machine()->current_state(), "Hover");
    release(at(c));
    fakes.pointer.held = false;
    screen->hide();
    step();
    move_to(kAway);
    move_to(at(c));
    EXPECT_EQ(c->state_machine()->current_state(), "Hover");
}

// A pack item of the shop, as far as the holder sees it.
class FakePackItem : public gf::Node, public game::PackBoughtSource {
public:
    gf::Signal<PackSet, int> bought;
    gf::Signal<PackSet, int>& pack_bought_signal() override { return bought; }
};

TEST_F(CardSceneTest, PacksBoughtInTheShopJoinTheirStacks) {
    cards_test::register_fake_packs();
    auto item = [&] {
        auto made = std::make_unique<FakePackItem>();
        made->add_to_group("Pack_Shop_Elems");
        return tree->root()->add_child(std::move(made));
    };
    // One item is in the scene when the holder starts, one joins within its first frame.
    FakePackItem* before = item();
    auto* holder = layer->add_child(std::make_unique<game::PackHolder>(fakes.cards(), fakes.packs()));
    FakePackItem* after = item();
    step();
    before->bought.emit(PackSet::OCEAN, 3);
    after->bought.emit(PackSet::RIVER, 1);
    ASSERT_EQ(holder->stacks().size(), 2u);
    EXPECT_EQ(holder->stacks()[0]->num_packs(), 3);
    EXPECT_EQ(holder->num_fish(), 16);
}

// ---- in the game scene ------------------------------------------------------------------

TEST_F(CardsInGameTest, TheTankCountsTheWaitingFishAgainstItsRoom) {
    holder->add_pack(PackSet::FRESHWATER_FRIENDS);
    holder->add_pack(PackSet::TROPICAL);
    deal("Platy");
    add("Goldfish");
    EXPECT_EQ(holder->num_fish(), 9);
    EXPECT_EQ(tank->num_fishes(), 10);
    EXPECT_TRUE(holder->cards()[0]->check_tank_and_add_to_game());
    settle();
    EXPECT_EQ(tank->num_tank_fishes(), 2);
    EXPECT_EQ(tank->num_fishes(), 10);
}

TEST_F(CardsInGameTest, AResetOfTheTankClearsTheRowAndEndsEasyClick) {
    holder->add_pack(PackSet::GIANT);
    deal("Goldfish");
    deal("Goldfish");
    globals->input().card_mouse_toggle = true;
    globals->reset_tank(true);  // through the tank's own clear_fish_cards
    EXPECT_EQ(holder->num_fish(), 0);
    EXPECT_EQ(tank->num_fishes(), 0);
    EXPECT_FALSE(globals->input().card_mouse_toggle);
    step();
    EXPECT_EQ(holder->cards_container()->child_count(), 0u);
    EXPECT_EQ(holder->packs_container()->child_count(), 0u);
}

TEST_F(CardsInGameTest, CardsAndPacksWaitThroughAChangeOfTank) {
    holder->add_pack(PackSet::FRESHWATER_FRIENDS);
    deal("Goldfish");
    tank->change_tank(3);
    step();
    EXPECT_EQ(holder, tank->pack_holder());
    EXPECT_EQ(holder->num_fish(), 5);
}

TEST_F(CardsInGameTest, BrushingWithTheButtonHeldFromTheWaterAddsEveryCardPassed) {
    std::vector<FishCard*> row;
    for (const char* f : {"Goldfish", "Neon Tetra", "Platy"}) row.push_back(deal(f));
    step(30);
    press(kAway);  // on the water, below the cards
    EXPECT_TRUE(globals->input().mouse_held);
    for (FishCard* c : row) move_to(at(c));
    for (FishCard* c : row) EXPECT_TRUE(c->fish_added()) << c->fish;
    EXPECT_EQ(tank->num_tank_fishes(), 3);
    release(at(row.back()));
    EXPECT_FALSE(globals->input().mouse_held);
}

TEST_F(CardsInGameTest, APressOnACardFeedsNoFish) {
    FishCard* c = deal("Goldfish");
    step(30);
    int pellets = food->num_active();
    click(c);
    EXPECT_TRUE(c->fish_added());
    EXPECT_EQ(food->num_active(), pellets);
}

}  // namespace
