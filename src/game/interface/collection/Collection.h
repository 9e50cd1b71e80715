#pragma once
// The collection screen: every fish of the catalogue as a sticker in one grid that
// scrolls sideways, in one of four views, one per tint. The grid is built once and
// lives as long as the game; a view is shown by redrawing the stickers (pictures and
// materials), never by building them again. Golden and Rainbow views appear once the
// registry has recorded such a fish.
#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "interface/common/Screen.h"
#include "rules/Vocabulary.h"
#include "state/Singleton.h"
#include "engine/ui/Containers.h"

namespace gf {
class AnimationPlayer;
class Button;
class GridContainer;
class ScrollContainer;
class SoundPlayer;
class TextureButton;
}  // namespace gf

namespace game {

class FishCollectionSticker;
class Main;

class Collection : public Singleton<Collection, gf::Panel>, public Screen {
    GF_CLASS(Collection, gf::Panel)
public:
    static constexpr int COLUMNS = 26;
    static constexpr const char* ENTER_SOUND = "Sounds/Collection/collection_enter.wav";
    static constexpr const char* LEAVE_SOUND = "Sounds/Collection/collection_leave.wav";
    static constexpr const char* HOVER_SOUND = "Sounds/Collection/collection_hover.wav";

    Collection();
    ~Collection() override;
    static void bind(gf::Binder<Collection>& b);

    // True between enter() and leave().
    bool open = false;

    // Sound, "Enter", open.
    void enter();
    // Sound, "Leave", closed.
    void leave();
    // Hides the Golden and Rainbow views and shows every sticker plain; the pressed button stays.
    void reset();
    // Every sticker in tint c.
    void update(FishColor c);
    // Every sticker in its present tint.
    void update();

    // The view the player picked with a tint button (that button pressed, the others not).
    void show_view(FishColor c);

    // The pictures of the views not on show, loaded ahead a little each frame so that a press on
    // a tint button never waits for a file: those of every fish seen, as it is seen (the golden
    // ones once the Golden view is there).
    static constexpr double PRELOAD_BUDGET_SECONDS = 0.002;
    size_t pictures_to_preload() const { return preload_.size(); }
    void _on_new_fish_seen(const std::string& fish);

    void _on_gold_unlocked();
    void _on_rainbow_unlocked();
    void _on_sticker_hovered();
    void _on_language_changed();

    bool is_screen_open() const override { return open; }
    void open_screen() override { enter(); }
    void close_screen() override { leave(); }
    void set_screen_shown(bool shown) override;

    const std::vector<FishCollectionSticker*>& stickers() const { return stickers_; }
    FishCollectionSticker* sticker(const std::string& fish) const;
    gf::Button* tint_button(FishColor c) const { return tint_buttons_[c]; }
    gf::ScrollContainer* scroll() const { return scroll_; }
    gf::GridContainer* grid() const { return grid_; }
    gf::Control* panel() const { return panel_; }
    gf::TextureButton* close_button() const { return close_; }
    gf::SoundPlayer* hover_sound() const { return hover_sound_; }
    gf::AnimationPlayer* animation_player() const { return anim_; }

    void _gui_input(gf::InputEvent& ev) override;
    void _enter_tree() override;
    void _exit_tree() override;
    void _ready() override;
    void _process(double delta) override;

private:
    void queue_preload(const std::string& fish);
    // The script runner's update: a tint 0 to 3, or anything else for each sticker's own.
    void script_update(int tint);
    void build_frame();
    void build_tint_buttons(gf::Control& window);
    void build_grid();
    void build_animations();
    void apply_visibility();

    bool shown_ = false;  // open, or still playing "Leave"
    bool zen_hidden_ = false;

    gf::Control* panel_ = nullptr;
    gf::ScrollContainer* scroll_ = nullptr;
    gf::GridContainer* grid_ = nullptr;
    gf::TextureButton* close_ = nullptr;
    std::array<gf::Button*, 4> tint_buttons_{};
    std::vector<FishCollectionSticker*> stickers_;
    std::vector<std::pair<std::string, Rarity>> pending_;
    std::deque<std::string> preload_;  // picture paths still to load  // each sticker's fish, drawn at the end of the first frame
    gf::AnimationPlayer* anim_ = nullptr;
    gf::SoundPlayer* enter_sound_ = nullptr;
    gf::SoundPlayer* leave_sound_ = nullptr;
    gf::SoundPlayer* hover_sound_ = nullptr;
};

// Puts the collection on Main's screen layer and registers it: the collection button opens
// it, the way back closes it, zen mode hides it.
Collection* build_collection(Main& main);

}  // namespace game
