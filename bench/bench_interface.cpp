// The interface of a full game built from engine widgets, without pixel drawing: a main bar
// (rows of buttons with icons and text, the money in a panel), a hidden collection screen
// (a scroll list holding a grid of 520 cards) and a hidden list of 100 rows of labels and buttons.
// Each measured frame is the interface's frame work (layout when something changed, hover
// under a resting pointer, tooltip) and the renderer's gathering of what it would draw.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/UI.h"

namespace {

// Places `c` by anchors and offsets, each given left, top, right, bottom (as the game's bar is placed).
void place(gf::Control* c, const std::array<double, 4>& anchors, const std::array<double, 4>& offsets) {
    for (gf::Side side : {gf::SIDE_LEFT, gf::SIDE_TOP, gf::SIDE_RIGHT, gf::SIDE_BOTTOM}) {
        c->set_anchor(side, anchors[side], true);
        c->set_offset(side, offsets[side]);
    }
}

struct Interface {
    gf::SceneTree tree;
    gf::Gui* gui = nullptr;
    gf::Label* money = nullptr;
    gf::Label* count = nullptr;
    gf::Control* collection = nullptr;
    gf::ScrollContainer* scroll = nullptr;
    gf::Control* list = nullptr;
    gf::CanvasRenderer renderer;
    size_t items = 0;

    Interface() {
        gf::set_res_root(GF_TEST_RES_DIR);
        gui = &gf::install_gui(tree);
        auto* ui_layer = tree.root()->make_child<gf::CanvasLayer>("UI_Layer", 1);
        auto* menus = tree.root()->make_child<gf::CanvasLayer>("Menus_Layer", 2);
        build_bar(ui_layer);
        build_collection(menus);
        build_list(menus);
        // The pointer rests over the bar, away from any button.
        gf::InputEvent move;
        move.type = gf::InputEvent::Type::MOUSE_MOTION;
        move.position = {1000, 300};
        tree.dispatch_input(move);
        for (int i = 0; i < 3; ++i) frame();  // layout and caches settle
    }

    static gf::Button* bar_button(gf::Control* parent, const std::string& text, const std::string& icon) {
        auto* b = parent->make_child<gf::Button>("Button");
        b->set_auto_translate(false);
        b->set_text(text);
        b->set_icon_path("Sprites/UI/" + icon);
        b->set_icon_max_size(text.empty() ? 60 : 54);
        b->set_font_size(30);
        b->set_custom_minimum_size({text.empty() ? 92.0 : 180.0, 92});
        return b;
    }

    void build_bar(gf::Node* layer) {
        auto* root = layer->make_child<gf::Control>("UI_Container");
        root->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
        root->set_mouse_filter(gf::MouseFilter::IGNORE);
        auto* left = root->make_child<gf::HBoxContainer>("Left_Bar");
        place(left, {0, 0, 0.5, 0}, {28, 22, 0, 22 + 92});
        left->set_separation(12);
        left->set_mouse_filter(gf::MouseFilter::IGNORE);
        auto* panel = left->make_child<gf::PanelContainer>("Money_Panel");
        auto* row = panel->make_child<gf::HBoxContainer>("Money_Row");
        row->set_separation(10);
        auto* coin = row->make_child<gf::TextureRect>("Coin");
        coin->set_texture_path("Sprites/UI/Icon_Coin.png");
        coin->set_ignore_texture_size(true);
        coin->set_custom_minimum_size({60, 60});
        money = row->make_child<gf::Label>("Money");
        money->set_auto_translate(false);
        money->set_font_size(48);
        money->set_custom_minimum_size({320, 60});  // as the game's: room for the usual amounts
        money->set_text("$43.69");
        // A count in the bar that takes the room its text needs.
        count = row->make_child<gf::Label>("Count");
        count->set_auto_translate(false);
        count->set_font_size(30);
        count->set_text("12 fish");
        bar_button(left, "", "Icon_Change_Tank.png");
        auto* right = root->make_child<gf::HBoxContainer>("Right_Bar");
        place(right, {0.3, 0, 1, 0}, {0, 22, -28, 22 + 92});
        right->set_separation(12);
        right->set_alignment(gf::BoxContainer::Alignment::END);
        right->set_mouse_filter(gf::MouseFilter::IGNORE);
        bar_button(right, "Shop", "Icon_Shop.png");
        bar_button(right, "Collection", "Icon_Collection.png");
        bar_button(right, "Tank Menu", "Icon_Tank_Menu.png");
        bar_button(right, "", "Icon_Chat.png")->set_tooltip_text("Community Chat");
        bar_button(right, "", "Icon_Sound_On.png")->set_tooltip_text("Mute");
        bar_button(right, "", "Icon_Settings.png")->set_tooltip_text("Settings");
        auto* version = root->make_child<gf::Label>("Version");
        version->set_auto_translate(false);
        version->set_text("v 1.1.3");
        version->set_anchors_and_offsets_preset(gf::LayoutPreset::BOTTOM_RIGHT);
    }

    void build_collection(gf::Node* layer) {
        collection = layer->make_child<gf::Control>("Collection");
        collection->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
        auto* panel = collection->make_child<gf::PanelContainer>("Panel");
        panel->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT, 60);
        auto* box = panel->make_child<gf::VBoxContainer>("Box");
        auto* title = box->make_child<gf::Label>("Title");
        title->set_auto_translate(false);
        title->set_text("Collection");
        scroll = box->make_child<gf::ScrollContainer>("Scroll");
        scroll->set_size_flags_vertical(gf::SIZE_EXPAND_FILL);
        scroll->set_horizontal_scroll_mode(gf::ScrollContainer::ScrollMode::DISABLED);
        auto* grid = scroll->make_child<gf::GridContainer>("Grid");
        grid->set_columns(8);
        for (int i = 0; i < 520; ++i) {
            auto* card = grid->make_child<gf::PanelContainer>("Card");
            card->set_custom_minimum_size({200, 240});
            auto* inner = card->make_child<gf::VBoxContainer>("Inner");
            auto* pic = inner->make_child<gf::TextureRect>("Picture");
            pic->set_texture_path("Sprites/Fish/Angelfish/Adult.png");
            pic->set_ignore_texture_size(true);
            pic->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
            pic->set_custom_minimum_size({160, 140});
            auto* name = inner->make_child<gf::Label>("Name");
            name->set_auto_translate(false);
            name->set_text("Angelfish " + std::to_string(i));
            if (i % 4 == 0) {
                auto* tint = inner->make_child<gf::Label>("Tint");
                tint->set_auto_translate(false);
                tint->set_text("Golden");
            }
        }
        collection->hide();
    }

    void build_list(gf::Node* layer) {
        list = layer->make_child<gf::Control>("List");
        list->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
        auto* box = list->make_child<gf::VBoxContainer>("Rows");
        box->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT, 40);
        for (int i = 0; i < 100; ++i) {
            auto* row = box->make_child<gf::HBoxContainer>("Row");
            auto* name = row->make_child<gf::Label>("Name");
            name->set_auto_translate(false);
            name->set_text("Row " + std::to_string(i));
            name->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
            auto* value = row->make_child<gf::Label>("Value");
            value->set_auto_translate(false);
            value->set_text(std::to_string(i * 37) + " coins");
            auto* b = row->make_child<gf::Button>("Buy");
            b->set_auto_translate(false);
            b->set_text("Buy");
        }
        list->hide();
    }

    void frame() {
        tree.step(1.0 / 60);
        items = renderer.collect(tree.root()).size();
    }
};

// Nothing changes: the interface's idle frame.
void BM_InterfaceIdleFrame(benchmark::State& state) {
    Interface ui;
    for (auto _ : state) {
        ui.gui->frame();
        benchmark::DoNotOptimize(ui.renderer.collect(ui.tree.root()));
    }
    state.counters["items"] = double(ui.items);
}
BENCHMARK(BM_InterfaceIdleFrame)->Unit(benchmark::kMicrosecond);

// A frame in which `label` shows the other of two texts.
void run_text_changes(benchmark::State& state, gf::Label* Interface::*which, const std::string& a, const std::string& b) {
    Interface ui;
    gf::Label* label = ui.*which;
    int i = 0;
    for (auto _ : state) {
        label->set_text(++i & 1 ? b : a);
        ui.gui->frame();
        benchmark::DoNotOptimize(ui.renderer.collect(ui.tree.root()));
    }
}

// The money label's text changes every frame (within the room it keeps, as in the game).
void BM_InterfaceLabelChangeFrame(benchmark::State& state) {
    run_text_changes(state, &Interface::money, "$43.69", "$1,043.70");
}
BENCHMARK(BM_InterfaceLabelChangeFrame)->Unit(benchmark::kMicrosecond);

// A label whose width follows its text changes every frame: the panel and the bar move.
void BM_InterfaceGrowingLabelFrame(benchmark::State& state) {
    run_text_changes(state, &Interface::count, "12 fish", "1,204 fish");
}
BENCHMARK(BM_InterfaceGrowingLabelFrame)->Unit(benchmark::kMicrosecond);

// The collection is open and scrolled into the middle of its 520 cards.
void BM_InterfaceScrolledGridFrame(benchmark::State& state) {
    Interface ui;
    ui.collection->show();
    ui.frame();
    ui.scroll->set_scroll_vertical(ui.scroll->max_scroll_vertical() / 2);
    ui.frame();
    for (auto _ : state) {
        ui.gui->frame();
        benchmark::DoNotOptimize(ui.renderer.collect(ui.tree.root()));
    }
    ui.frame();
    state.counters["items"] = double(ui.items);
}
BENCHMARK(BM_InterfaceScrolledGridFrame)->Unit(benchmark::kMicrosecond);

// The open collection scrolls back and forth by a wheel step (80) every frame.
void BM_InterfaceScrollStepFrame(benchmark::State& state) {
    Interface ui;
    ui.collection->show();
    ui.frame();
    const double top = ui.scroll->max_scroll_vertical() / 2;
    int i = 0;
    for (auto _ : state) {
        ui.scroll->set_scroll_vertical(top + double(++i & 1) * 80);
        ui.gui->frame();
        benchmark::DoNotOptimize(ui.renderer.collect(ui.tree.root()));
    }
}
BENCHMARK(BM_InterfaceScrollStepFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
