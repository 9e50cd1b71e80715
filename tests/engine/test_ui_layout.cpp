// The interface lays out only what a change reaches, leaves hidden screens alone until they are
// shown, scrolls without laying out, and the renderer leaves out what cannot show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/CanvasRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Text.h"
#include "engine/ui/UI.h"

#include "test_events.h"

using namespace gf;

namespace {

using test_events::mouse_button;
using test_events::mouse_motion;

// A context that records what is drawn instead of drawing it.
class RecordingContext : public RenderContext {
public:
    // Every recorded draw counts in calls, but textures rises for draw_texture alone, so a nine
    // patch or a rectangle cannot blur the count of pictures that the card test limits.
    int calls = 0, textures = 0;
    std::vector<std::string> texts;
    std::vector<Rect2> text_boxes;  // on the canvas
    void draw_texture(const std::shared_ptr<Texture>&, const Rect2&, const Rect2&, const Transform2D&, const Color&,
                      const Material*, bool, bool, BlendMode) override {
        ++calls;
        ++textures;
    }
    void draw_nine_patch(const std::shared_ptr<Texture>&, const Rect2&, const Transform2D&, int, int, int, int,
                         const Color&) override { ++calls; }
    void draw_rect(const Rect2&, const Transform2D&, const Color&) override { ++calls; }
    void draw_rounded_rect(const Rect2&, const Transform2D&, double, const Color&, double, const Color&) override { ++calls; }
    void draw_circle(Vec2, double, const Transform2D&, const Color&) override { ++calls; }
    void draw_line(Vec2, Vec2, const Transform2D&, const Color&, double) override { ++calls; }
    void draw_text(const std::string& t, const Rect2& box, const Transform2D& xf, const TextStyle&, HAlign, VAlign, bool,
                   int) override {
        ++calls;
        texts.push_back(t);
        text_boxes.push_back({xf.apply(box.pos), box.size});
    }
    // Clips are accepted and forgotten, so the record holds whatever the renderer submits, even a
    // text that a clip would hide entirely. That is what lets the culling tests tell an item left
    // out from one merely clipped away.
    void push_clip_rect(const Rect2&, const Transform2D&) override {}
    void pop_clip_rect() override {}
    // Time stands still, so nothing drawn can depend on when a test runs.
    double time() const override { return 0; }
};

// A box that counts how often it places its children and measures itself.
class CountingBox : public VBoxContainer {
public:
    // Both counters start at zero and are not reset, so a test either takes a baseline after the
    // first frame or expects exactly zero for a box that was hidden from the start.
    int layouts = 0;
    // Mutable because measuring is a const operation on the control, yet has to be counted.
    mutable int measures = 0;
    void layout_children() override {
        // Count first, then let the real container do the work: the box must behave as a plain
        // VBoxContainer, or the counts would describe a different layout.
        ++layouts;
        VBoxContainer::layout_children();
    }
    Vec2 _get_minimum_size() const override {
        ++measures;
        return VBoxContainer::_get_minimum_size();
    }
};

Label* add_label(Node* parent, const std::string& name, const std::string& text) {
    auto* l = parent->make_child<Label>(name);
    // Translation is switched off before the text is set, so the label keeps the literal string
    // that tests measure and look up among the recorded texts.
    l->set_auto_translate(false);
    l->set_text(text);
    return l;
}

Button* add_button(Node* parent, const std::string& name, const std::string& text) {
    auto* b = parent->make_child<Button>(name);
    b->set_auto_translate(false);
    b->set_text(text);
    return b;
}

class LayoutTest : public ::testing::Test {
protected:
    SceneTree tree;
    // Members are initialised in the order of their declaration, so tree has to stay above gui:
    // install_gui needs a tree that is already built.
    Gui& gui = install_gui(tree);
    // One step of a sixtieth of a second. A test that changes something and then calls this sees
    // the state after the next regular update.
    void frame() { tree.step(1.0 / 60); }
    void send(InputEvent ev) { tree.dispatch_input(ev); }
    void click(Vec2 p) {
        send(mouse_button(p, true));
        send(mouse_button(p, false));
    }
    // Draws the tree as it stands, without stepping it first. A test that scrolls and calls this
    // directly therefore checks that drawing works from the new state, with no frame in between.
    RecordingContext draw() {
        RecordingContext rc;
        CanvasRenderer().draw(tree, rc);
        return rc;
    }
};

// ---------------------------------------------------------------- only what a change reaches

TEST_F(LayoutTest, AChangeLaysOutItsOwnScreenOnly) {
    auto* screens = tree.root()->make_child<Control>("Screens");
    screens->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
    auto* bar = screens->make_child<CountingBox>("Bar");
    Label* money = add_label(bar, "Money", "$1");
    auto* other = screens->make_child<CountingBox>("Other");
    other->set_position({0, 400});
    add_label(other, "Text", "Stays");
    auto* hidden = screens->make_child<CountingBox>("Hidden");
    for (int i = 0; i < 50; ++i) add_label(hidden, "Row", "Row " + std::to_string(i));
    // Hidden before the first frame, so the counters of this box can be held to zero outright
    // instead of being compared with a baseline.
    hidden->hide();
    frame();
    ASSERT_EQ(hidden->layouts, 0);  // never shown, never laid out
    // The first frame has to lay out all that is visible, so the baselines are read after it; from
    // here on a higher count means that a later change reached the box.
    const int bar_layouts = bar->layouts, other_layouts = other->layouts, other_measures = other->measures;

    // First a longer text and then a shorter one, each with a frame of its own. This tests growing
    // and shrinking, and gives the bar exactly two reasons to be laid out, which the last check of
    // the test relies on.
    for (const char* text : {"$1,000,000", "$2"}) {
        money->set_text(text);
        frame();
    }
    // The text is "$2" by now, so a label that kept the width it needed for "$1,000,000" would
    // fail here.
    EXPECT_EQ(money->size(), money->combined_minimum_size());
    EXPECT_GT(bar->layouts, bar_layouts);
    EXPECT_EQ(other->layouts, other_layouts);
    EXPECT_EQ(other->measures, other_measures);
    EXPECT_EQ(hidden->layouts, 0);
    // Not even measured: the 50 rows cost nothing while their box is hidden, neither in the first
    // frame nor in the two after it.
    EXPECT_EQ(hidden->measures, 0);

    // A change inside the hidden screen waits there too.
    static_cast<Label*>(hidden->get_node("Row"))->set_text("A much longer first row");
    frame();
    EXPECT_EQ(hidden->layouts, 0);
    // One layout for each of the two money texts and none for the row changed in the hidden box. A
    // greater count would mean that the hidden change had spread to its neighbour or that one text
    // caused several passes.
    EXPECT_EQ(bar->layouts, bar_layouts + 2);
}

TEST_F(LayoutTest, MinimumSizesStillReachTheAncestors) {
    // A bar anchored to the top left whose panel holds a label, with a button after the panel.
    auto* bar = tree.root()->make_child<HBoxContainer>("Bar");
    bar->set_position({20, 20});
    bar->set_separation(10);
    auto* panel = bar->make_child<PanelContainer>("Panel");
    auto* row = panel->make_child<HBoxContainer>("Row");
    Label* label = add_label(row, "Label", "12");
    Button* after = add_button(bar, "After", "Go");
    // What `resized` handlers see: the tree already placed.
    std::vector<double> seen_after_x;
    // The handler notes where the button after the panel stands at the moment of the signal. If
    // the signal went out in the middle of a layout, the button would still be at its old place
    // and the old x would be recorded.
    panel->resized.connect(nullptr, "t", [&] { seen_after_x.push_back(after->position().x); });
    frame();
    const double panel_w = panel->size().x, bar_w = bar->size().x;
    // Drops what the first layout reported, so that the list later holds the signals of the one
    // text change.
    seen_after_x.clear();

    label->set_text("1,234,567");
    frame();
    // The label's growth is its new width less the width of the text "12" it had before. The panel
    // and the bar must each grow by this same amount, as the minimum passes up from label to row,
    // panel and bar.
    const double grown = label->size().x - measure_text("12", label->text_style()).x;
    // Guards the checks below: if the text hardly grew, sizes that had not been updated could pass
    // for right ones.
    ASSERT_GT(grown, 20);
    EXPECT_DOUBLE_EQ(panel->size().x, panel_w + grown);
    EXPECT_DOUBLE_EQ(bar->size().x, bar_w + grown);
    // The panel starts at x 0 inside the bar, so the button's x is the panel's width plus the
    // separation of 10.
    EXPECT_DOUBLE_EQ(after->position().x, panel->size().x + 10);
    // Comparing whole vectors checks two things at once: the panel reported its new size exactly
    // once, and the button had already been moved by then.
    EXPECT_EQ(seen_after_x, std::vector<double>{after->position().x});

    // A minimum that the anchored size already covers moves the neighbours, not the box.
    auto* column = tree.root()->make_child<VBoxContainer>("Column");
    column->set_anchors_and_offsets_preset(LayoutPreset::LEFT_WIDE);
    // Fixes the width at 300 and keeps the height that the anchors gave, which is the full 1080 of
    // the canvas.
    column->set_size({300, column->size().y});
    auto* top = column->make_child<Control>("Top");
    auto* below = column->make_child<Control>("Below");
    frame();
    // A minimum of 200 fits easily into the column's 1080, so the column's own size does not
    // change. The layout must still run, because the child below has to move down to 200 plus the
    // separation.
    top->set_custom_minimum_size({0, 200});
    frame();
    EXPECT_EQ(column->size(), Vec2(300, 1080));
    EXPECT_DOUBLE_EQ(below->position().y, 200 + column->separation());

    // Wrapped text is taller when narrower: narrowing the column grows its height.
    Label* wrapped = add_label(column, "Wrapped", "Feed your babies to make them grow faster, then sell the adults.");
    wrapped->set_autowrap(true);
    frame();
    const double wide = wrapped->size().y;
    // Moves the right edge to 120, which narrows the column from 300 to 120. The text is
    // untouched: the change comes from above as a width and has to go back up as a greater minimum
    // height.
    column->set_offset(SIDE_RIGHT, 120);
    frame();
    EXPECT_GT(wrapped->size().y, wide * 1.5);
    // The height must be that of the text wrapped at exactly 120, not at the earlier width of 300.
    EXPECT_DOUBLE_EQ(wrapped->size().y, measure_text(wrapped->text(), wrapped->text_style(), 120).y);
}

TEST(UiLayoutPlacement, ChangesOfPlaceAreLaidOutAlthoughNoMinimumChanged) {
    // A row 600 wide with two children of 100: each case changes something but no minimum size.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; all
        // they need comes in as the two children.
        void (*change)(Control* a, Control* b);
        // The rectangles expected after the change, in the row's own coordinates.
        Rect2 a, b;
    };
    const Case cases[] = {
        {"nothing", [](Control*, Control*) {}, {0, 0, 100, 50}, {110, 0, 100, 50}},
        {"b expands", [](Control*, Control* b) { b->set_size_flags_horizontal(SIZE_EXPAND_FILL); },
         {0, 0, 100, 50}, {110, 0, 490, 50}},
        {"both expand 1:3",
         [](Control* a, Control* b) {
             // The gap of 10 leaves 590 of the 600. The ratio divides all of that, not just the
             // surplus over the minimums: a quarter is 147.5, placed as 148, and b gets the
             // remaining 442 from x 158, so the row ends at exactly 600. Dividing the surplus of
             // 390 alone would have given a 197.5.
             a->set_size_flags_horizontal(SIZE_EXPAND_FILL);
             b->set_size_flags_horizontal(SIZE_EXPAND_FILL);
             b->set_stretch_ratio(3);
         },
         {0, 0, 148, 50}, {158, 0, 442, 50}},
        {"a moved by hand goes back", [](Control* a, Control*) { a->set_position({50, 50}); },
         {0, 0, 100, 50}, {110, 0, 100, 50}},
        {"a hidden", [](Control* a, Control*) { a->hide(); }, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {"b first", [](Control*, Control* b) { b->parent()->move_child(b, 0); }, {110, 0, 100, 50}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so no flag, order or visibility set by one case carries over
        // into the next.
        SceneTree tree;
        install_gui(tree);
        auto* row = tree.root()->make_child<HBoxContainer>("Row");
        row->set_separation(10);
        row->set_size({600, 50});
        auto* a = row->make_child<Control>("A");
        auto* b = row->make_child<Control>("B");
        a->set_custom_minimum_size({100, 50});
        b->set_custom_minimum_size({100, 50});
        // The row is settled before the change, so the second step starts from a finished layout
        // and has to notice the change by itself, although no minimum size differs.
        tree.step(1.0 / 60);
        c.change(a, b);
        tree.step(1.0 / 60);
        // A hidden child takes no part in the row, so its rectangle is not compared and the value
        // in the table is just a filler. What counts in that case is b moving to x 0, with no gap
        // left before it.
        if (a->visible()) {
            EXPECT_EQ(a->rect(), c.a);
        }
        EXPECT_EQ(b->rect(), c.b);
    }
}

// ---------------------------------------------------------------- hidden until shown

TEST_F(LayoutTest, AScreenShownAgainIsLaidOutBeforeItIsDrawnOrPicked) {
    struct Case {
        const char* what;
        bool hide_layer;     // hide the screen's canvas layer instead of the screen itself
        bool built_hidden;  // built and hidden before the interface was installed
    };
    for (const Case& c : {Case{"screen", false, false}, Case{"layer", true, false}, Case{"layer, built hidden", true, true}}) {
        SCOPED_TRACE(c.what);
        SceneTree t;
        // In the third case the interface is installed further down, once the screen is built,
        // hidden and changed. It then has to pick up a tree whose changes it had no chance to
        // follow.
        if (!c.built_hidden) install_gui(t);
        auto* layer = t.root()->make_child<CanvasLayer>("Menus", 2);
        auto* screen = layer->make_child<VBoxContainer>("Screen");
        screen->set_position({100, 100});
        Button* first = add_button(screen, "First", "Buy");
        // Hides or shows through whichever node the case is about. When the layer is hidden, the
        // screen's own visible flag stays true, so visibility has to be judged through the
        // ancestors too.
        auto hide = [&](bool h) { c.hide_layer ? layer->set_visible(!h) : screen->set_visible(!h); };
        hide(true);
        t.step(1.0 / 60);
        // Changed and grown while hidden: a longer word, a second button.
        first->set_text("Buy the biggest tank");
        Button* second = add_button(screen, "Second", "Sell");
        int pressed = 0;
        second->pressed.connect(nullptr, "t", [&] { ++pressed; });
        if (c.built_hidden) install_gui(t);
        t.step(1.0 / 60);
        hide(false);
        // Straight away, before any frame: picking finds the new button where it now is.
        const double expected_y = 100 + first->combined_minimum_size().y + screen->separation();
        // The point lies 10 in from the screen's left edge and 5 below the top of the second
        // button. That top depends on the first button's height and on a button added while
        // hidden, so the press lands only if the dispatch brings the layout up to date before
        // picking.
        Vec2 p{110, expected_y + 5};
        InputEvent down = mouse_button(p, true), up = mouse_button(p, false);
        t.dispatch_input(down);
        t.dispatch_input(up);
        EXPECT_EQ(pressed, 1);
        EXPECT_DOUBLE_EQ(second->global_position().y, expected_y);
        // The text was lengthened while the screen was hidden, so a size left over from "Buy"
        // would fail here.
        EXPECT_EQ(first->size(), first->combined_minimum_size());

        // The same again for drawing: the text changes while hidden, and no step or input comes
        // between showing and drawing, so the draw itself must bring the layout up to date.
        hide(true);
        first->set_text("Buy");
        hide(false);
        RecordingContext rc;
        CanvasRenderer().draw(t, rc);
        // Exactly the two button texts must be recorded, which proves that the screen was really
        // drawn before its positions are compared.
        ASSERT_EQ(rc.texts.size(), 2u);
        EXPECT_EQ(first->size(), first->combined_minimum_size());
        EXPECT_DOUBLE_EQ(second->global_position().y, 100 + first->size().y + screen->separation());
    }
}

TEST_F(LayoutTest, TabsGrowForTheirHiddenPages) {
    auto* tabs = tree.root()->make_child<TabContainer>("Tabs");
    auto* first = tabs->make_child<Control>("First");
    auto* second = tabs->make_child<VBoxContainer>("Second");
    Label* text = add_label(second, "Text", "short");
    frame();
    // The second page must be hidden, or the test would just show that a visible page can make the
    // tabs grow.
    ASSERT_FALSE(second->visible());
    const double w = tabs->size().x;
    text->set_text("A page whose text is a good deal wider than the tabs were");
    frame();
    // Unlike a hidden screen, a hidden page does count towards its container's minimum, so the
    // tabs keep room for the widest page whichever one is showing.
    EXPECT_GT(tabs->size().x, w);
    EXPECT_GE(first->size().x, text->combined_minimum_size().x);
}

TEST_F(LayoutTest, TooltipsAreSizedToTheirTextAndStayOnTheCanvas) {
    struct Case {
        const char* what;
        Vec2 pointer;
    };
    Button* b = add_button(tree.root(), "Sell", "Sell");
    b->set_position({0, 0});
    // The button fills the whole canvas, so both pointer positions rest on it and differ just in
    // how much room the tooltip has.
    b->set_size({1920, 1080});
    b->set_tooltip_text("Sell every adult fish in the tank");
    for (const Case& c : {Case{"middle", {900, 500}}, Case{"bottom right corner", {1910, 1070}}}) {
        SCOPED_TRACE(c.what);
        send(mouse_motion(c.pointer));
        // Fifty steps of a sixtieth make about 0.83 seconds with the pointer at rest.
        for (int i = 0; i < 50; ++i) frame();  // past the resting time
        auto* box = static_cast<Control*>(tree.root()->find_child("Tooltip"));
        ASSERT_TRUE(box && box->is_shown());
        auto* text = static_cast<Label*>(box->find_child("Text"));
        EXPECT_EQ(text->text(), b->tooltip_text());
        EXPECT_EQ(box->size(), box->combined_minimum_size());
        EXPECT_GE(box->size().x, text->combined_minimum_size().x);
        const Rect2 r = box->global_rect();
        EXPECT_GE(r.pos.x, 8);
        EXPECT_GE(r.pos.y, 8);
        // At the corner pointer (1910, 1070) there are just 10 units left to either edge, so a box
        // placed right of and below the pointer could not keep its distance of 8 from the edges.
        EXPECT_LE(r.end().x, 1920 - 8);
        EXPECT_LE(r.end().y, 1080 - 8);
        // Pushing the box back onto the canvas must not put it over the pointer either.
        EXPECT_FALSE(r.has_point(c.pointer));
        // Emptying the text has to close the box by the next frame. It also makes the second case
        // open a new tooltip instead of inheriting the one already shown; the text is put back
        // below for that reason.
        b->set_tooltip_text("");
        frame();
        EXPECT_FALSE(box->is_shown());
        b->set_tooltip_text("Sell every adult fish in the tank");
    }
}

// ---------------------------------------------------------------- scrolling

TEST_F(LayoutTest, ScrollingMovesTheContentWithoutLayoutAndThePointerFollows) {
    auto* scroll = tree.root()->make_child<ScrollContainer>("Scroll");
    scroll->set_position({100, 100});
    scroll->set_size({400, 300});
    auto* list = scroll->make_child<CountingBox>("List");
    // Without separation, row i starts at exactly i times the row height, which the arithmetic
    // below depends on.
    list->set_separation(0);
    std::vector<Button*> rows;
    int clicked = -1;
    for (int i = 0; i < 40; ++i) {
        Button* b = add_button(list, "Row", "Row " + std::to_string(i));
        b->set_custom_minimum_size({0, 60});
        // The index is captured by value, because the loop variable is gone when the handler runs;
        // clicked is captured by reference and outlives the clicks.
        b->pressed.connect(nullptr, "t", [&clicked, i] { clicked = i; });
        rows.push_back(b);
    }
    frame();
    // Read from a placed row, since the minimum of 60 is a lower bound and the button's own text
    // may need more.
    const double h = rows[1]->size().y;
    ASSERT_GE(h, 60);
    const int layouts = list->layouts, measures = list->measures;

    const Vec2 p{200, 100 + 25};  // over the first row
    send(mouse_motion(p));
    EXPECT_TRUE(rows[0]->is_hovered());
    // Wheel steps and a scroll by code; the pointer rests.
    send(mouse_button(p, true, MouseButton::WHEEL_DOWN));
    const double by_wheel = scroll->scroll_vertical();
    ASSERT_GT(by_wheel, 0);
    // Sets an absolute position that replaces what the wheel did, so that exactly ten rows lie
    // above the view.
    scroll->set_scroll_vertical(10 * h);
    frame();
    // A scroll changes the list's position and nothing inside it, so neither count may move, even
    // with a frame run after it.
    EXPECT_EQ(list->layouts, layouts);
    EXPECT_EQ(list->measures, measures);
    EXPECT_DOUBLE_EQ(list->position().y, -10 * h);
    // Row 10 is under the resting pointer now.
    EXPECT_FALSE(rows[0]->is_hovered());
    // No motion event was sent since the scroll, so the hover state must have been worked out
    // again from the resting position.
    EXPECT_TRUE(rows[10]->is_hovered());
    click(p);
    EXPECT_EQ(clicked, 10);
    click({200, 100 + 290});
    // 290 below the top is still inside the view of 300. With rows of 60, 290 / 60 is 4.83, cut to
    // 4, so the click hits row 14.
    const int lowest = 10 + int(290 / h);
    EXPECT_EQ(clicked, lowest);
    // Outside the view nothing of the list takes the pointer.
    click({200, 100 - 10});
    // That click was 10 above the view, where row 9 would be if the list were not cut off. The
    // value from the click before must remain.
    EXPECT_EQ(clicked, lowest);
}

// ---------------------------------------------------------------- culling

TEST_F(LayoutTest, AScrolledGridOf520CardsDrawsOnlyTheCardsInView) {
    // Four by four pixels of four bytes each make the 64 bytes.
    auto picture = Texture::from_rgba(4, 4, std::vector<uint8_t>(64, 200), "card");
    auto* scroll = tree.root()->make_child<ScrollContainer>("Scroll");
    scroll->set_position({100, 100});
    scroll->set_size({900, 600});
    scroll->set_horizontal_scroll_mode(ScrollContainer::ScrollMode::DISABLED);
    auto* grid = scroll->make_child<GridContainer>("Grid");
    grid->set_columns(4);
    std::vector<Label*> names;
    for (int i = 0; i < 520; ++i) {
        auto* card = grid->make_child<PanelContainer>("Card");
        card->set_custom_minimum_size({200, 140});
        auto* box = card->make_child<VBoxContainer>("Box");
        auto* pic = box->make_child<TextureRect>("Picture");
        pic->set_texture(picture);
        // The picture's minimum then comes from the 160 x 60 set below and not from its 4 x 4
        // pixels.
        pic->set_ignore_texture_size(true);
        pic->set_custom_minimum_size({160, 60});
        // The node names repeat but the texts are unique, so a recorded text tells exactly which
        // card was drawn.
        names.push_back(add_label(box, "Name", "Card " + std::to_string(i)));
    }
    frame();
    // The view in canvas coordinates, to match the global rectangles of the labels it is compared
    // with.
    const Rect2 view{scroll->global_position(), scroll->view_rect().size};
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        RecordingContext rc = draw();
        std::set<std::string> drawn(rc.texts.begin(), rc.texts.end());
        int in_view = 0;
        for (Label* name : names) {
            const Rect2 r = name->global_rect();
            // Up from the label through its box to the card, whose height serves as the size of
            // one row.
            const Rect2 card = name->parent_control()->parent_control()->global_rect();
            // Labels fall into three bands: in view they must be drawn, more than a card's height
            // away they must not be, and in between either is accepted, as the renderer may keep a
            // margin.
            if (r.intersects(view)) {
                ++in_view;
                EXPECT_TRUE(drawn.count(name->text())) << name->text() << " is in view";
            } else if (!r.intersects(view.grown(card.size.y))) {
                EXPECT_FALSE(drawn.count(name->text())) << name->text() << " is a row or more away";
            }
        }
        // At least two rows of four, so the check cannot pass on an empty or wrongly placed view.
        EXPECT_GE(in_view, 8);
        // At most a row more on either side (their shadows may reach in).
        EXPECT_LE(drawn.size(), size_t(in_view + 8));
        // Each card has one picture, so the limit for texts holds for textures too: the 8 extra
        // are one row of four above the view and one below.
        EXPECT_LE(rc.textures, in_view + 8);
    };
    check("top");
    scroll->set_scroll_vertical(148 * 60 + 70);
    check("middle, rows cut by the edges");
    for (int i = 0; i < 3; ++i) send(mouse_button(view.center(), true, MouseButton::WHEEL_DOWN));
    check("after wheel steps");
    scroll->set_scroll_vertical(scroll->max_scroll_vertical());
    check("bottom");
}

// Stands for any drawn item: draws a rectangle, with bounds or without.
class Patch : public Node2D {
    GF_CLASS(Patch, Node2D)
public:
    // An empty rectangle, the default, stands for an item that does not say how far it reaches.
    explicit Patch(Rect2 bounds = {}) : bounds_(bounds) {}
    Rect2 local_bounds() const override { return bounds_; }
    void _draw(RenderContext& rc, const Transform2D& xf) override { rc.draw_rect(bounds_, xf, {1, 1, 1, 1}); }

private:
    Rect2 bounds_;
};

TEST(Culling, LeavesOutOnlyWhatCannotShow) {
    SceneTree tree;
    Node* root = tree.root();
    // A clipping list at (100, 100), 200 x 200.
    auto* clip = root->make_child<Control>("Clip");
    clip->set_position({100, 100});
    clip->set_size({200, 200});
    clip->set_clip_contents(true);
    struct Case {
        const char* name;
        Node* parent;
        Vec2 pos;
        bool control;  // a Control of 50 x 50, else a Patch of that size
        // Matters for a Patch alone; a Control has its own rectangle.
        bool bounded;
        bool drawn;
    };
    // Positions are relative to the parent, on a canvas 1920 wide. An item at 1930 is 10 past the
    // edge and still kept, while one at 1990 is dropped. Inside the clip, y 400 becomes 500 on the
    // canvas, below the clip's end at 300 but well within the canvas: the control there is
    // dropped, the Patch at the same place stays. At y 180 a control spans 280 to 330 and crosses
    // the edge, so it stays.
    const Case cases[] = {
        {"on the canvas", root, {500, 500}, false, true, true},
        {"past the right edge", root, {1990, 500}, false, true, false},
        {"overlapping the edge", root, {1900, 500}, false, true, true},
        {"in the shadow margin", root, {1930, 500}, false, true, true},
        {"without bounds, off the canvas", root, {3000, 500}, false, false, true},
        {"control inside the clip", clip, {20, 20}, true, true, true},
        {"control below the clip", clip, {20, 400}, true, true, false},
        {"control across the clip's edge", clip, {20, 180}, true, true, true},
        {"not a control: the clip does not hold it", clip, {20, 400}, false, true, true},
        {"not a control, off the canvas", clip, {2000, 20}, false, true, false},
    };
    // Points into the cases array above, which does not move or change while the pairs are in use.
    std::vector<std::pair<const Case*, CanvasItem*>> items;
    for (const Case& c : cases) {
        CanvasItem* it;
        if (c.control) {
            auto* ctl = c.parent->add_child(std::make_unique<Control>());
            ctl->set_position(c.pos);
            ctl->set_size({50, 50});
            it = ctl;
        } else {
            auto* p = c.parent->add_child(std::make_unique<Patch>(c.bounded ? Rect2(0, 0, 50, 50) : Rect2()));
            p->set_position(c.pos);
            it = p;
        }
        it->set_name(c.name);
        items.emplace_back(&c, it);
    }
    // Lights and tints are drawn wherever they are.
    auto* light = root->make_child<Light2D>("Light");
    light->set_position({5000, 5000});
    // No interface is installed in this test and the tree is not stepped, so the controls are laid
    // out by hand before their rectangles are used.
    layout_controls(root);
    CanvasRenderer r;
    std::set<const CanvasItem*> collected;
    for (auto& it : r.collect(root)) collected.insert(it.item);
    // Compared in both directions: an item missing from the list fails as much as one kept without
    // need.
    for (auto& [c, it] : items) EXPECT_EQ(collected.count(it) == 1, c->drawn) << c->name;
    EXPECT_TRUE(collected.count(light));

    // The same list scrolled far away, with a picture among its controls: kept, as it is not clipped.
    auto* list = clip->make_child<Control>("List");
    list->set_position({0, 3000});
    list->set_size({50, 50});
    auto* row = list->make_child<Control>("Row");
    row->set_size({50, 50});
    layout_controls(root);
    collected.clear();
    for (auto& it : r.collect(root)) collected.insert(it.item);
    // The row is at y 3100 on the canvas, far below the clip, and nothing in its subtree can show,
    // so it may be left out.
    EXPECT_FALSE(collected.count(row));
    auto* picture = row->add_child(std::make_unique<Patch>(Rect2(0, 0, 10, 10)));
    // 100 + 3000 - 2900 puts the picture at y 200. Its parents are out of sight, but the clip does
    // not hold a Node2D, so the renderer has to look below controls it would otherwise drop whole.
    picture->set_position({0, -2900});  // back inside the canvas
    // No layout call comes before this collection, so the renderer must notice the new child
    // itself and not rely on its earlier finding that the list could be skipped.
    collected.clear();
    for (auto& it : r.collect(root)) collected.insert(it.item);
    EXPECT_TRUE(collected.count(picture));
}

}  // namespace
