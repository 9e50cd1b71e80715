// The interface from the keyboard: the focus order of Tab and Shift+Tab, Enter and Space on
// buttons, the focus mark, and input-method composition in the edit field (through the
// window's translation of SDL's events) with the input method's window at the caret.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Keys.h"
#include "engine/ui/UI.h"

#include "test_events.h"

using namespace gf;

namespace {

using test_events::key_event;
using test_events::mouse_button;

SDL_Event sdl_editing(const char* text, int start, int length) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
    e.edit.start = start;
    e.edit.length = length;
    return e;
}

SDL_Event sdl_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

// Counts the key presses that got past the interface.
struct KeySink : Node {
    int presses = 0;
    void _unhandled_input(InputEvent& ev) override {
        if (ev.is_key() && ev.pressed) ++presses;
    }
};

// Remembers what was drawn.
class RecordingContext : public RenderContext {
public:
    struct Line { Vec2 a, b; Color color; double width; };
    struct Box { Rect2 r; Color color; };
    struct RoundBox { Rect2 r; Color fill; double border_width; Color border; };
    std::vector<Line> lines;
    std::vector<Box> rects;
    std::vector<RoundBox> round_rects;
    std::vector<std::string> texts;
    double now = 0;

    void draw_texture(const std::shared_ptr<Texture>&, const Rect2&, const Rect2&, const Transform2D&, const Color&,
                      const Material*, bool, bool, BlendMode) override {}
    void draw_nine_patch(const std::shared_ptr<Texture>&, const Rect2&, const Transform2D&, int, int, int, int,
                         const Color&) override {}
    void draw_rect(const Rect2& r, const Transform2D&, const Color& c) override { rects.push_back({r, c}); }
    void draw_rounded_rect(const Rect2& r, const Transform2D&, double, const Color& fill, double bw, const Color& b) override {
        round_rects.push_back({r, fill, bw, b});
    }
    void draw_circle(Vec2, double, const Transform2D&, const Color&) override {}
    void draw_line(Vec2 a, Vec2 b, const Transform2D&, const Color& c, double w) override { lines.push_back({a, b, c, w}); }
    void draw_text(const std::string& t, const Rect2&, const Transform2D&, const TextStyle&, HAlign, VAlign, bool,
                   int) override {
        texts.push_back(t);
    }
    void push_clip_rect(const Rect2&, const Transform2D&) override {}
    void pop_clip_rect() override {}
    double time() const override { return now; }
};

class KeysTest : public ::testing::Test {
protected:
    SceneTree tree;
    Gui& gui = install_gui(tree);
    KeySink* world = tree.root()->make_child<KeySink>("World");

    ~KeysTest() override { Input::instance().release_all(); }

    template <class T>
    T* add(Node* parent, const std::string& name, Rect2 r) {
        T* c = parent->make_child<T>(name);
        c->set_position(r.pos);
        c->set_size(r.size);
        return c;
    }
    Button* button(Node* parent, const std::string& name, Rect2 r) {
        auto* b = add<Button>(parent, name, r);
        b->set_auto_translate(false);
        b->set_text(name);
        return b;
    }
    // Sends one event; true when the interface kept it from the world.
    bool send(InputEvent ev) {
        int before = world->presses;
        tree.dispatch_input(ev);
        return world->presses == before;
    }
    bool tab(bool shift = false) {
        bool taken = send(key_event(keys::TAB, true, shift ? keys::MOD_SHIFT : 0));
        send(key_event(keys::TAB, false, shift ? keys::MOD_SHIFT : 0));
        return taken;
    }
    void click(Vec2 p) {
        send(mouse_button(p, true));
        send(mouse_button(p, false));
    }
    std::string focused() const { return gui.focus_owner() ? gui.focus_owner()->name() : "-"; }
};

}  // namespace

// ---------------------------------------------------------------- focus order

TEST_F(KeysTest, TabVisitsShownEnabledKeyboardControlsInTreeOrderAndWraps) {
    auto* box = add<VBoxContainer>(tree.root(), "Box", {0, 0, 400, 900});
    button(box, "A", {});
    button(box, "Off", {})->set_disabled(true);
    button(box, "Hidden", {})->hide();
    auto* label = add<Label>(box, "Label", {});
    label->set_text("not focusable");
    add<LineEdit>(box, "Edit", {});
    auto* fold = add<VBoxContainer>(box, "Folded", {});
    button(fold, "InFolded", {});
    fold->hide();
    button(box, "ClickOnly", {})->set_focus_mode(FocusMode::CLICK);
    add<LineEdit>(box, "ReadOnly", {})->set_editable(false);
    auto* layer = tree.root()->make_child<CanvasLayer>("HiddenLayer");
    button(layer, "OnHiddenLayer", {});
    layer->set_visible(false);
    auto* bar = add<HBoxContainer>(tree.root(), "Bar", {0, 950, 900, 100});
    button(bar, "Z", {});
    tree.step(1.0 / 60);

    std::vector<std::string> forward, backward;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(tab());
        forward.push_back(focused());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"A", "Edit", "Z", "A"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(tab(true));
        backward.push_back(focused());
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"Z", "Edit", "A", "Z"}));

    // From a control Tab does not visit (focused by code), the order goes on from its place.
    auto* click_only = static_cast<Control*>(box->get_node("ClickOnly"));
    click_only->grab_focus();
    EXPECT_TRUE(tab());
    EXPECT_EQ(focused(), "Z");
    click_only->grab_focus();
    EXPECT_TRUE(tab(true));
    EXPECT_EQ(focused(), "Edit");

    // Tab with Ctrl or Alt is not navigation.
    EXPECT_FALSE(send(key_event(keys::TAB, true, keys::MOD_CTRL)));
    EXPECT_FALSE(send(key_event(keys::TAB, true, keys::MOD_ALT)));
    send(key_event(keys::TAB, false));

    // A scope keeps the order inside it (a modal window passes itself).
    EXPECT_EQ(Gui::next_focusable(bar, nullptr, false)->name(), "Z");
    EXPECT_EQ(Gui::next_focusable(bar, bar->get_node_as<Control>("Z"), false)->name(), "Z");
    EXPECT_EQ(Gui::next_focusable(box, bar->get_node_as<Control>("Z"), true)->name(), "Edit");
    EXPECT_EQ(Gui::next_focusable(fold, nullptr, false), nullptr);
}

TEST_F(KeysTest, TabIsTheWorldsWhenTheFocusCannotMove) {
    // Nothing to visit: the key goes on to the hotkeys.
    EXPECT_FALSE(tab());
    auto* only = button(tree.root(), "Only", {10, 10, 200, 80});
    EXPECT_TRUE(tab());
    EXPECT_EQ(focused(), "Only");
    // Already on the only stop: the focus stays and the key is not taken.
    EXPECT_FALSE(tab());
    EXPECT_EQ(focused(), "Only");
    // A focused edit field leaves Tab alone, so it moves the focus on.
    auto* edit = add<LineEdit>(tree.root(), "Edit", {300, 10, 300, 60});
    edit->grab_focus();
    EXPECT_TRUE(tab());
    EXPECT_EQ(focused(), "Only");
    EXPECT_EQ(edit->text(), "");
    // A button turned off under the focus is skipped from then on.
    only->set_disabled(true);
    EXPECT_TRUE(tab());
    EXPECT_EQ(focused(), "Edit");
    EXPECT_FALSE(tab());
}

TEST_F(KeysTest, AClickDoesNotGiveAButtonTheFocusButKeepsItWhereItIs) {
    auto* a = button(tree.root(), "A", {10, 10, 200, 80});
    auto* b = button(tree.root(), "B", {300, 10, 200, 80});
    auto* edit = add<LineEdit>(tree.root(), "Edit", {600, 10, 300, 60});
    int presses = 0;
    b->pressed.connect(nullptr, "t", [&] { ++presses; });
    click({400, 50});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(focused(), "-");
    click({700, 30});
    EXPECT_EQ(focused(), "Edit");
    click({400, 50});  // a button click still ends typing
    EXPECT_EQ(focused(), "-");
    a->grab_focus();
    click({100, 50});
    EXPECT_EQ(focused(), "A");
    b->set_focus_on_click(true);
    click({400, 50});
    EXPECT_EQ(focused(), "B");
    (void)edit;
}

// ---------------------------------------------------------------- Enter and Space

TEST_F(KeysTest, EnterAndSpacePressTheFocusedButtonOnceAndStartNoHotkey) {
    auto* b = button(tree.root(), "Ok", {10, 10, 200, 80});
    auto* t = add<ToggleButton>(tree.root(), "Toggle", {300, 10, 200, 80});
    std::vector<std::string> log;
    b->button_down.connect(nullptr, "t", [&] { log.push_back("down"); });
    b->button_up.connect(nullptr, "t", [&] { log.push_back("up"); });
    b->pressed.connect(nullptr, "t", [&] { log.push_back("pressed"); });
    std::vector<bool> toggles;
    t->toggled.connect(nullptr, "t", [&](bool on) { toggles.push_back(on); });
    auto& in = Input::instance();

    for (int k : {keys::RETURN, keys::KP_ENTER, keys::SPACE}) {
        SCOPED_TRACE(k);
        in.add_action("test_hotkey", InputBinding{InputBinding::Kind::KEY, k, MouseButton::NONE});
        b->grab_focus();
        log.clear();
        tree.push_input(key_event(k, true));
        tree.push_input(key_event(k, true, 0, true));  // auto-repeat
        tree.push_input(key_event(k, true, 0, true));
        tree.step(1.0 / 60);
        EXPECT_EQ(log, std::vector<std::string>{"down"});
        EXPECT_TRUE(b->is_held());
        EXPECT_EQ(b->draw_mode(), BaseButton::DrawMode::PRESSED);
        EXPECT_FALSE(in.is_action_just_pressed("test_hotkey"));
        EXPECT_TRUE(in.is_key_pressed(k));
        tree.push_input(key_event(k, false));
        tree.step(1.0 / 60);
        EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "pressed"}));
        EXPECT_FALSE(b->is_held());
        EXPECT_FALSE(in.is_action_pressed("test_hotkey"));

        t->grab_focus();
        send(key_event(k, true));
        send(key_event(k, false));
        in.clear_action("test_hotkey");
    }
    EXPECT_EQ(toggles, (std::vector<bool>{true, false, true}));
}

TEST_F(KeysTest, KeysThatDoNotPressLeaveTheButtonAlone) {
    auto* b = button(tree.root(), "Ok", {10, 10, 200, 80});
    auto* other = button(tree.root(), "Other", {300, 10, 200, 80});
    int presses = 0, others = 0;
    b->pressed.connect(nullptr, "t", [&] { ++presses; });
    other->pressed.connect(nullptr, "t", [&] { ++others; });
    struct Case { const char* what; int key; int mods; bool disabled; };
    const Case cases[] = {
        {"disabled", keys::RETURN, 0, true},
        {"Ctrl+Enter", keys::RETURN, keys::MOD_CTRL, false},
        {"Alt+Space", keys::SPACE, keys::MOD_ALT, false},
        {"a letter", 'a', 0, false},
    };
    for (const Case& c : cases) {
        b->set_disabled(c.disabled);
        b->grab_focus();
        EXPECT_FALSE(send(key_event(c.key, true, c.mods))) << c.what;  // on to the hotkeys
        send(key_event(c.key, false, c.mods));
        EXPECT_EQ(presses, 0) << c.what;
    }
    b->set_disabled(false);

    // An echo alone (the key went down before the focus came) presses nothing.
    EXPECT_TRUE(send(key_event(keys::SPACE, true, 0, true)));
    send(key_event(keys::SPACE, false));
    EXPECT_EQ(presses, 0);

    // The focus moves on while the key is down: neither button presses.
    send(key_event(keys::RETURN, true));
    EXPECT_TRUE(b->is_held());
    other->grab_focus();
    EXPECT_FALSE(b->is_held());
    send(key_event(keys::RETURN, false));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(others, 0);

    // PRESS action mode presses at once, on the key going down.
    b->set_action_mode(BaseButton::ActionMode::PRESS);
    b->grab_focus();
    send(key_event(keys::SPACE, true));
    EXPECT_EQ(presses, 1);
    send(key_event(keys::SPACE, false));
    EXPECT_EQ(presses, 1);
}

// ---------------------------------------------------------------- focus mark

TEST_F(KeysTest, FocusMarkShowsAfterKeyboardUseNotAfterAClick) {
    auto* b = button(tree.root(), "Ok", {10, 10, 200, 80});
    button(tree.root(), "Other", {300, 10, 200, 80});
    const Color mark_color{0.2f, 1.0f, 0.4f, 1};
    auto mark = StyleBox::flat({0, 0, 0, 0}, 20, 3, mark_color);
    mark->draw_center = false;
    b->add_theme_stylebox_override("focus", mark);
    auto marked = [&] {
        RecordingContext rc;
        b->draw_control(rc, Transform2D{}, Color{1, 1, 1, 1});
        for (auto& r : rc.round_rects)
            if (r.border == mark_color && r.border_width > 0) return true;
        return false;
    };

    EXPECT_FALSE(marked());
    tab();
    ASSERT_EQ(focused(), "Ok");
    EXPECT_TRUE(gui.focus_visible());
    EXPECT_TRUE(marked());
    click({100, 50});  // clicked: still focused, no mark
    EXPECT_EQ(focused(), "Ok");
    EXPECT_FALSE(marked());
    send(key_event(keys::RIGHT, true));  // a key on the focused button brings it back
    send(key_event(keys::RIGHT, false));
    EXPECT_TRUE(marked());
    click({1000, 900});
    EXPECT_EQ(focused(), "-");
    b->grab_focus();  // focused by code after a click: no mark
    EXPECT_FALSE(marked());
    tab();
    tab(true);
    EXPECT_TRUE(marked());
}

// ---------------------------------------------------------------- composition

class ComposeTest : public KeysTest {
protected:
    Window window;  // not opened: window points are canvas units
    LineEdit* edit = nullptr;
    std::vector<std::string> changed, submitted;

    void SetUp() override {
        edit = add<LineEdit>(tree.root(), "Name", {100, 200, 600, 70});
        edit->set_font_size(28);
        edit->set_max_length(6);
        edit->text_changed.connect(nullptr, "t", [this](const std::string& s) { changed.push_back(s); });
        edit->text_submitted.connect(nullptr, "t", [this](const std::string& s) { submitted.push_back(s); });
        click({150, 230});
        ASSERT_TRUE(edit->has_focus());
    }
    void sdl(const SDL_Event& e) {
        for (InputEvent& ev : window.translate(e)) tree.dispatch_input(ev);
    }
    double width(const std::string& s) const {
        TextStyle st;
        st.size = 28;
        return s.empty() ? 0 : measure_text(s, st).x;
    }
    // Where the field's text starts on the canvas.
    double text_left() const {
        auto style = edit->get_theme_stylebox("focus");
        return edit->global_position().x + (style ? style->margin_left : 0);
    }
    RecordingContext draw() {
        RecordingContext rc;
        rc.now = tree.elapsed();
        edit->draw_control(rc, Transform2D{}, Color{1, 1, 1, 1});
        return rc;
    }
};

TEST_F(ComposeTest, JapaneseCompositionShowsAtTheCaretAndCommits) {
    edit->insert_text_at_caret("ab");
    edit->set_caret_column(1);
    changed.clear();
    const double left = text_left();

    sdl(sdl_editing("にほ", 2, 0));
    EXPECT_EQ(edit->preedit_text(), "にほ");
    EXPECT_EQ(edit->preedit_caret_column(), 2);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(edit->caret_column(), 1);
    EXPECT_TRUE(changed.empty());
    {
        RecordingContext rc = draw();
        ASSERT_EQ(rc.texts.size(), 1u);
        EXPECT_EQ(rc.texts[0], "aにほb");  // the rest of the text moved right
        ASSERT_EQ(rc.lines.size(), 1u);
        const double x0 = left - edit->global_position().x;
        EXPECT_NEAR(rc.lines[0].a.x, x0 + width("a"), 0.5);
        EXPECT_NEAR(rc.lines[0].b.x, x0 + width("aにほ"), 0.5);
        EXPECT_EQ(rc.lines[0].a.y, rc.lines[0].b.y);
        ASSERT_EQ(rc.rects.size(), 1u);  // the caret, at the input method's cursor
        EXPECT_NEAR(rc.rects[0].r.pos.x, x0 + width("aにほ"), 0.5);
    }
    Rect2 ime = gui.text_input_rect();
    EXPECT_NEAR(ime.pos.x, left + width("aにほ"), 0.5);
    EXPECT_GT(ime.size.y, 0);
    EXPECT_GE(ime.pos.y, 200);
    EXPECT_LE(ime.pos.y + ime.size.y, 270);

    // The input method converts and marks the whole word: a second, heavier line under it.
    sdl(sdl_editing("日本", 0, 2));
    EXPECT_EQ(edit->preedit_selection_length(), 2);
    {
        RecordingContext rc = draw();
        ASSERT_EQ(rc.lines.size(), 2u);
        EXPECT_GT(rc.lines[0].width, rc.lines[1].width);
        const double x0 = left - edit->global_position().x;
        EXPECT_NEAR(rc.lines[0].a.x, x0 + width("a"), 0.5);
        EXPECT_NEAR(rc.lines[0].b.x, x0 + width("a日本"), 0.5);
    }
    EXPECT_NEAR(gui.text_input_rect().pos.x, left + width("a"), 0.5);  // the cursor went to the word's start

    // Keys belong to the input method meanwhile.
    send(key_event(keys::BACKSPACE, true));
    send(key_event(keys::RETURN, true));
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_TRUE(submitted.empty());

    sdl(sdl_text("日本"));
    EXPECT_FALSE(edit->is_composing());
    EXPECT_EQ(edit->text(), "a日本b");
    EXPECT_EQ(edit->caret_column(), 3);
    EXPECT_EQ(changed, std::vector<std::string>{"a日本b"});
    EXPECT_NEAR(gui.text_input_rect().pos.x, left + width("a日本"), 0.5);
    EXPECT_TRUE(draw().lines.empty());
}

TEST_F(ComposeTest, KoreanSyllablesBuildUpAndTheLengthLimitHolds) {
    edit->insert_text_at_caret("abcd");
    for (const char* step : {"ㅎ", "하", "한"}) {
        sdl(sdl_editing(step, 1, 0));
        EXPECT_EQ(edit->preedit_text(), step);
    }
    // Past the limit: the committed text is cut at a whole character.
    sdl(sdl_text("한국어"));
    EXPECT_EQ(edit->text(), "abcd한국");
    EXPECT_EQ(utf8::sanitize(edit->text()), edit->text());
    sdl(sdl_editing("", 0, 0));
    EXPECT_FALSE(edit->is_composing());

    // An empty composition ends one that was going on, and nothing is typed.
    sdl(sdl_editing("ㄱ", 1, 0));
    EXPECT_TRUE(edit->is_composing());
    sdl(sdl_editing("", 0, 0));
    EXPECT_FALSE(edit->is_composing());
    EXPECT_EQ(edit->text(), "abcd한국");
    // Cursor and selection beyond the text are clamped to it.
    sdl(sdl_editing("가", 9, 9));
    EXPECT_EQ(edit->preedit_caret_column(), 1);
    EXPECT_EQ(edit->preedit_selection_length(), 0);

    // Losing the focus drops the composition; the text stays.
    click({1500, 900});
    EXPECT_FALSE(edit->has_focus());
    EXPECT_EQ(edit->preedit_text(), "");
    EXPECT_EQ(edit->text(), "abcd한국");
    EXPECT_EQ(gui.text_input_rect(), Rect2{});
    // Without the focus the field takes no composition.
    sdl(sdl_editing("か", 1, 0));
    EXPECT_FALSE(edit->is_composing());
}

TEST_F(ComposeTest, ACompositionReplacesTheSelection) {
    edit->insert_text_at_caret("Nemo");
    edit->select_all();
    changed.clear();
    sdl(sdl_editing("さかな", 3, 0));
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(changed, std::vector<std::string>{""});
    RecordingContext rc = draw();
    ASSERT_EQ(rc.texts.size(), 1u);
    EXPECT_EQ(rc.texts[0], "さかな");  // not the placeholder
    sdl(sdl_text("魚"));
    EXPECT_EQ(edit->text(), "魚");
}

TEST_F(ComposeTest, LongCompositionsArriveWholeThroughTheExtendedEvent) {
    const std::string long_text = "ながいながいへんかんちゅうのぶんしょう";  // more than SDL's 32 bytes
    SDL_Event e{};
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.text = SDL_strdup(long_text.c_str());
    e.editExt.start = 4;
    e.editExt.length = 3;
    sdl(e);
    SDL_free(e.editExt.text);
    EXPECT_EQ(edit->preedit_text(), long_text);
    EXPECT_EQ(edit->preedit_caret_column(), 4);
    EXPECT_EQ(edit->preedit_selection_length(), 3);
}

// The window places the input method's window at the caret, in window points.
TEST(WindowTextInput, RectFollowsTheCaretThroughTheLetterbox) {
    Window w;
    WindowOptions o;
    o.width = 960;
    o.height = 600;  // the canvas is 960 x 540 at y 30
    o.hidden = true;
    o.vsync = false;
    if (!w.open(o)) GTEST_SKIP() << "no video driver";
    SDL_StopTextInput();
    w.set_text_input_rect({100, 200, 4, 30});
    EXPECT_EQ(w.text_input_rect_sent(), Rect2{});  // text input is off

    SDL_StartTextInput();
    w.set_text_input_rect({100, 200, 4, 30});
    EXPECT_EQ(w.text_input_rect_sent(), Rect2(50, 130, 2, 15));

    // Drawing a frame hands over the focused field's caret.
    SceneTree tree;
    Gui& gui = install_gui(tree);
    auto* edit = tree.root()->make_child<LineEdit>("Name");
    edit->set_position({400, 600});
    edit->set_size({500, 70});
    edit->grab_focus();
    tree.step(1.0 / 60);
    w.render(tree);
    Rect2 caret = gui.text_input_rect();
    Rect2 sent = w.text_input_rect_sent();
    EXPECT_NEAR(sent.pos.x, std::floor(caret.pos.x * 0.5), 1);
    EXPECT_NEAR(sent.pos.y, std::floor(30 + caret.pos.y * 0.5), 1);
    EXPECT_GT(sent.size.y, 0);

    // A composition that is too long for the plain event comes through polling, whole.
    SDL_Event e{};
    e.type = SDL_TEXTEDITING_EXT;
    const std::string long_text = "ちょうへんのへんかんちゅうのもじれつです";
    e.editExt.text = SDL_strdup(long_text.c_str());
    e.editExt.start = 1;
    w.poll_events();
    SDL_PushEvent(&e);
    bool seen = false;
    for (const InputEvent& ev : w.poll_events())
        if (ev.is_text_editing()) {
            seen = true;
            EXPECT_EQ(ev.text, long_text);
            EXPECT_EQ(ev.edit_start, 1);
        }
    EXPECT_TRUE(seen);
    SDL_StopTextInput();
    w.set_text_input_rect(caret);
    EXPECT_EQ(w.text_input_rect_sent(), Rect2{});
    w.close();
}
