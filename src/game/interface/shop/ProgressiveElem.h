#pragma once
// A shop item bought level by level (a tank, the food): the level is saved and set back
// through its setter, which rebuilds the item's whole display. The reset puts the item of
// tank 0 back to its first owned level and every other item back to unowned.
#include <algorithm>

#include "engine/core/Binder.h"
#include "interface/shop/CosmeticElem.h"

namespace game {

class ProgressiveElem : public CosmeticElem {
    GF_CLASS(ProgressiveElem, CosmeticElem)
public:
    ProgressiveElem() {
        unlockable = false;
        add_to_group("Upgrade_Shop_Elems");
        add_to_group("Persistent_Globals");
    }

    static void bind(gf::Binder<ProgressiveElem>& b) {
        b.prop("progress_level", &ProgressiveElem::progress_level, &ProgressiveElem::set_level);
        b.field("tank_id", &ProgressiveElem::tank_id);
        b.method("progress", &ProgressiveElem::progress);
    }

    int progress_level() const { return progress_level_; }
    // The setter as the loader and scripts reach it.
    void set_level(int level) { set_progress_level(level); }
    // Clamped to the levels of the item; the display follows.
    virtual void set_progress_level(int level) = 0;
    virtual int top_level() const = 0;
    // Up one level, never above the top.
    void progress() override { set_progress_level(std::min(progress_level_ + 1, top_level())); }

    // The tank the item buys; the reset reads it.
    int tank_id = 0;

    nlohmann::ordered_json save() override {
        nlohmann::ordered_json r = CosmeticElem::save();
        r.erase("unlocked");
        r["progress_level"] = progress_level_;
        return r;
    }

protected:
    int progress_level_ = 0;
};

}  // namespace game
