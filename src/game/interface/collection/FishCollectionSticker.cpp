/*
 * Draws one collection tile from a fish name, a tint and a rarity, and redraws it when the
 * player's progress changes. The constructor builds the child controls and the hover animation
 * once; afterwards set_fish, set_c, update and the two progress signals all lead to draw_sticker,
 * which asks PlayerStats how much of the fish may be shown. Separately, _process trims both
 * pictures at the edges of the list's band, and the pointer handlers suspend that trimming through
 * highlight_. Until set_fish gives a name, the tile keeps the question mark from the constructor.
 */
#include "interface/collection/FishCollectionSticker.h"

#include "interface/common/ControlBuilder.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "engine/core/Binder.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
constexpr double kInset = 7;  // the panel's frame around the pictures
constexpr double kInfoWidth = 260, kInfoHeight = 76, kInfoGap = 6;
constexpr double kHoverScale = 1.14;
const gf::Color kInfoOutline{0.04f, 0.11f, 0.21f, 1};
const gf::Color kInfoBackground{0.06f, 0.16f, 0.30f, 1};
const gf::Color kInfoBorder{0.45f, 0.76f, 0.95f, 1};

// The panel look of a rarity; COMMON and MYTHIC keep the sticker's own.
const char* panel_style(Rarity r) {
    switch (r) {
        case Rarity::RARE: return "Sticker_Panel_Rare";
        case Rarity::EPIC: return "Sticker_Panel_Epic";
        case Rarity::LEGENDARY: return "Sticker_Panel_Legendary";
        // MYTHIC shares the frame of COMMON here, but draw_sticker still gives it its own
        // background, which is picked by number.
        default: return "Sticker_Panel_Common";
    }
}

gf::TextureRect* add_picture(gf::Control& parent, const std::string& name, double inset) {
    auto* p = parent.make_child<gf::TextureRect>(name);
    p->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    for (gf::Side s : {gf::SIDE_LEFT, gf::SIDE_TOP}) p->set_offset(s, inset);
    // Offsets count from the parent's edges, so the right and bottom ones must be negative to move
    // inwards.
    for (gf::Side s : {gf::SIDE_RIGHT, gf::SIDE_BOTTOM}) p->set_offset(s, -inset);
    p->set_ignore_texture_size(true);
    p->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    p->set_mouse_filter(gf::MouseFilter::IGNORE);
    return p;
}
}  // namespace

FishCollectionSticker::FishCollectionSticker() {
    set_name("Fish_Collection_Sticker");
    set_scene_file_path(PREFAB);
    set_custom_minimum_size({SIZE, SIZE});
    set_theme_type_variation(panel_style(Rarity::COMMON));
    // The wheel goes on to the scrolling list; the sticker only wants to know the pointer is here.
    set_mouse_filter(gf::MouseFilter::PASS);

    background_ = add_picture(*this, "Background", kInset);
    background_->set_stretch_mode(gf::StretchMode::SCALE);
    picture_ = add_picture(*this, "Fish", kInset + 8);
    // The pivot is the picture's centre, so the hover scale grows it evenly. The picture is inset
    // by 15 on each side, leaving 128 - 30 = 98 pixels, and the pivot is 64 - 15 = 49. It has to
    // change along with SIZE or the inset.
    picture_->set_pivot_offset({SIZE / 2 - kInset - 8, SIZE / 2 - kInset - 8});
    picture_->set_texture_path(QUESTION_MARK);

    auto* info = build<gf::PanelContainer>(*this, "Hover_Info").click_through().hidden().get();
    auto look = gf::StyleBox::flat(kInfoBackground, 14, 2, kInfoBorder);
    look->shadow_size = 6;
    look->set_margins(10, 6, 10, 6);
    info->set_style(look);
    hover_info_ = info;
    hover_info_->set_z_index(20);  // over the neighbouring stickers
    auto* rows = hover_info_->make_child<gf::VBoxContainer>("Rows");
    rows->set_separation(0);
    rows->set_alignment(gf::BoxContainer::Alignment::CENTER);
    name_ = build<gf::Label>(*rows, "Name").font(24).bold().outline(4, kInfoOutline).click_through();
    name_->set_horizontal_alignment(gf::HAlign::CENTER);
    lifetime_ = build<gf::Label>(*rows, "Lifetime").untranslated().font(19).outline(3, kInfoOutline).click_through();
    lifetime_->set_horizontal_alignment(gf::HAlign::CENTER);
    lifetime_->set_font_color({0.80f, 0.92f, 1.0f, 1});

    auto* player = make_child<gf::AnimationPlayer>("AnimationPlayer");
    gf::Animation reset;
    reset.length = 0.1;
    reset.track("Fish", "scale", {{0.0, gf::json::array({1.0, 1.0})}});
    player->add_animation("RESET", std::move(reset));
    // The fish swims up to the glass a little (and glows, see the pointer's handlers).
    gf::Animation hover;
    hover.length = 0.12;
    // The track finds the picture by its node name "Fish". At 1.14 the 98 pixels become about 112,
    // some 7 more on each side, which still stays inside the panel's frame of 7.
    hover.track("Fish", "scale", {{0.0, gf::json::array({1.0, 1.0})}, {0.12, gf::json::array({kHoverScale, kHoverScale})}},
                gf::Trans::CUBIC, gf::Ease::OUT);

    player->add_animation("Hover", std::move(hover));
    states_ = make_child<gf::AnimationStateMachine>("AnimationTree");
    states_->set_player(player);
    states_->add_state("RESET", "RESET");
    states_->add_state("Hover", "Hover");

    mouse_entered.connect(this, &FishCollectionSticker::_on_mouse_entered);
    mouse_exited.connect(this, &FishCollectionSticker::_on_mouse_exited);
}

void FishCollectionSticker::bind(gf::Binder<FishCollectionSticker>& b) {
    b.getter("f", &FishCollectionSticker::f);
    b.prop("c", &FishCollectionSticker::c, &FishCollectionSticker::set_c);
    b.getter("r", &FishCollectionSticker::r);
    b.getter("highlight", &FishCollectionSticker::highlight);
    b.method("set_fish", &FishCollectionSticker::set_fish);
    // For scripts: what the sticker shows.
    b.getter("picture", [](const FishCollectionSticker& s) { return s.picture_->texture_path(); });
    b.getter("silhouette", [](const FishCollectionSticker& s) {
        // The type is tested first, so a parameter that holds no boolean reads as false.
        gf::json v = s.picture_->get_shader_param("Silhouette");
        return v.is_boolean() && v.get<bool>();
    });
    b.getter("hover_name", [](const FishCollectionSticker& s) { return s.name_->text(); });
    b.getter("hover_shown", [](const FishCollectionSticker& s) { return s.hover_info_->visible(); });
}

void FishCollectionSticker::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<FishCollectionSticker>(); });
}

void FishCollectionSticker::_enter_tree() {
    gf::Panel::_enter_tree();
    if (PlayerStats* ps = PlayerStats::instance()) {
        // Both connections are undone in _exit_tree; a handler added here needs its counterpart
        // there.
        ps->fish_unlocked_signal.connect(this, &FishCollectionSticker::_on_fish_unlocked);
        ps->new_fish_seen_signal.connect(this, &FishCollectionSticker::_on_new_fish_seen);
    }
    states_->start("RESET");
}

void FishCollectionSticker::_exit_tree() {
    if (PlayerStats* ps = PlayerStats::instance()) {
        ps->fish_unlocked_signal.disconnect(this, &FishCollectionSticker::_on_fish_unlocked);
        ps->new_fish_seen_signal.disconnect(this, &FishCollectionSticker::_on_new_fish_seen);
    }
    gf::Panel::_exit_tree();
}

void FishCollectionSticker::set_fish(const std::string& fish, FishColor color, Rarity rarity) {
    f_ = fish;
    c_ = color;
    r_ = rarity;
    draw_sticker();
}

void FishCollectionSticker::set_c(FishColor color) {
    c_ = color;
    draw_sticker();
}

void FishCollectionSticker::update(FishColor color) {
    // Unlike set_c, which stores the tint even before a fish is set, this leaves c_ alone in that
    // case.
    if (f_.empty()) return;
    set_c(color);
}

void FishCollectionSticker::draw_sticker() {
    if (f_.empty()) return;
    picture_->set_shader_param("Rainbow", c_ == FishColor::VOID);
    // Background files are numbered from the enum's value plus one, so reordering Rarity would
    // swap the pictures.
    const int n = static_cast<int>(r_) + 1;
    background_->set_texture_path("Sprites/Collection_Backgrounds/Collection_Background" + std::to_string(n) + ".png");
    set_theme_type_variation(panel_style(r_));
    const PlayerStats* ps = PlayerStats::instance();
    // An unseen fish, or missing player data, ends here with the question mark. The labels are not
    // refreshed, and the pointer handler opens the hover info only for a seen fish.
    if (!ps || !ps->is_fish_seen(f_)) {
        picture_->set_texture_path(QUESTION_MARK);
        return;
    }
    // Painted fish in their standard painted picture, never an alternative one.
    picture_->set_texture_path(Helpers::get_fish_texture_path(f_, c_, 2));
    // This asks about the one tint, while the name below asks about the fish in general. A fish
    // raised only in another tint is therefore a silhouette with its real name.
    picture_->set_shader_param("Silhouette", !ps->is_fish_unlocked(f_, c_));
    name_->set_text(ps->is_fish_unlocked(f_) ? f_ : "???");
    lifetime_->set_text(Helpers::get_fish_time_string(f_));
}

void FishCollectionSticker::_on_fish_unlocked(const std::string& fish, FishColor) {
    if (fish == f_) update();
}

void FishCollectionSticker::_on_new_fish_seen(const std::string& fish) {
    if (fish == f_) update();
}

void FishCollectionSticker::_on_mouse_entered() {
    // Set before the check below, so the flag follows the pointer over unseen fish as well.
    highlight_ = true;
    const PlayerStats* ps = PlayerStats::instance();
    if (f_.empty() || !ps || !ps->is_fish_seen(f_)) return;
    place_hover_info();
    hover_info_->show();
    states_->travel("Hover");
    picture_->set_shader_param("Highlight", true);
    hovered.emit();
    // Fractions 0 and 1 span the full width, so a hovered sticker at the band's edge is shown
    // whole.
    apply_cut(0.0, 1.0);
}

void FishCollectionSticker::_on_mouse_exited() {
    highlight_ = false;
    hover_info_->hide();
    states_->travel("RESET");
    picture_->set_shader_param("Highlight", false);
    cut_for_x_ = -1e9;  // the edge cut comes back with the next frame
}

void FishCollectionSticker::place_hover_info() {
    // Under the sticker (over it in the grid's last row), moved sideways as far as needed to
    // stay inside the list's band.
    double x = global_transform().origin().x;
    // Centred, the box starts at (128 - 260) / 2 = -66 from the sticker's left edge. For a sticker
    // at x = 140 the left limit gives 126 + 4 - 140 = -10, which wins and puts the box at canvas x
    // 130.
    double left = (SIZE - kInfoWidth) / 2;
    left = std::max(left, BAND_LEFT + 4 - x);
    left = std::min(left, BAND_RIGHT - 4 - kInfoWidth - x);
    bool above = false;
    if (auto* grid = dynamic_cast<const gf::GridContainer*>(parent())) {
        int cols = grid->columns(), count = int(grid->child_count());
        // The row index is compared with the last row, whose number comes from rounding up. With 5
        // columns and 12 stickers there are 16 / 5 = 3 rows, so indices 10 and 11 open upwards. A
        // single row opens downwards.
        above = index_in_parent() / cols == (count + cols - 1) / cols - 1 && count > cols;
    }
    hover_info_->set_position({left, above ? -kInfoGap - kInfoHeight : SIZE + kInfoGap});
    hover_info_->set_size({kInfoWidth, kInfoHeight});
}

void FishCollectionSticker::_process(double delta) {
    gf::Panel::_process(delta);
    if (highlight_ || !is_visible_in_tree()) return;
    double x = global_transform().origin().x;
    // The shader parameters are written only after the sticker has moved. The start value of -1e9
    // makes the first visible frame count as a move.
    if (x == cut_for_x_) return;
    cut_for_x_ = x;
    // At x = 62 the left cut is 1 - 64 / 128 = 0.5, so half the picture is hidden. Well inside the
    // band the left value is negative and the right one above 1, which cuts nothing.
    apply_cut(cutoff_left_at(x), cutoff_right_at(x));
}

void FishCollectionSticker::apply_cut(double left, double right) {
    for (gf::TextureRect* p : {picture_, background_}) {
        p->set_shader_param("x_cutoff_left", left);
        p->set_shader_param("x_cutoff_right", right);
    }
}

}  // namespace game
