/*
 * Gives a gravel card its picture and tells listeners when it is equipped; the display name alone
 * picks the thumbnail file and is what the equipped signal carries.
 */
#include "interface/shop/PebbleElem.h"

#include "engine/ui/TextureRect.h"

namespace game {

PebbleElem::PebbleElem() {
    set_display_name("Ocean Floor");
    add_to_group("unlockable");
    add_to_group("Shop_Pebbles");
    add_to_group("Persistent_Globals");
    thumbnail_ = picture_slot()->make_child<gf::TextureRect>("Thumbnail");
    thumbnail_->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    thumbnail_->set_ignore_texture_size(true);
    thumbnail_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    thumbnail_->set_mouse_filter(gf::MouseFilter::IGNORE);
}

std::string PebbleElem::thumbnail_path(const std::string& name) { return "Sprites/Pebble_Thumbnails/" + name + ".png"; }

void PebbleElem::_ready() {
    CosmeticElem::_ready();
    // Read here and not in the constructor, because Shop names the item after constructing it.
    thumbnail_->set_texture_path(thumbnail_path(display_name()));
}

void PebbleElem::equip() { equipped.emit(display_name()); }

}  // namespace game
