#pragma once
// A stand-in for a screen or a popup over the tank, recording what the screen stack asks of it.
#include <string>
#include <vector>

#include "interface/common/Screen.h"
#include "engine/ui/Control.h"

struct FakeScreen : gf::Control, game::Screen {
    std::vector<std::string>* log = nullptr;
    bool open = false;
    bool shown = true;  // not hidden by zen mode
    int enters = 0, leaves = 0, shown_changes = 0;
    bool modal = false;
    gf::ModalOptions options;

    FakeScreen() { set_visible(false); }
    bool is_screen_open() const override { return open; }
    void open_screen() override { set_open(true); }
    void close_screen() override { set_open(false); }
    void set_screen_shown(bool s) override {
        shown = s;
        ++shown_changes;
        set_visible(open && shown);
    }
    gf::Control* modal_control() override { return modal ? this : nullptr; }
    gf::ModalOptions modal_options() const override { return options; }

    // Opens or closes as the screen's own buttons would, without the stack.
    void set_open(bool o) {
        open = o;
        ++(o ? enters : leaves);
        if (log) log->push_back(name() + (o ? " enter" : " leave"));
        set_visible(open && shown);
    }
};

// A fake screen under `parent` covering `box` of the canvas (a popup's panel, or the whole canvas).
inline FakeScreen* add_fake_screen(gf::Node* parent, const std::string& name, std::vector<std::string>* log,
                                   gf::Rect2 box = {{0, 0}, {1920, 1080}}) {
    auto* s = parent->make_child<FakeScreen>(name);
    s->log = log;
    s->set_position(box.pos);
    s->set_size(box.size);
    return s;
}
