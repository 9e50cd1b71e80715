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

    // Its record is a shop item's with `progress_level` in place of `unlocked`.
    static const FieldTable<ProgressiveElem>& fields() {
        using F = FieldTable<ProgressiveElem>;
        static const F table(CosmeticElem::fields(), {"unlocked"},
                             {F::property("progress_level", &ProgressiveElem::progress_level, &ProgressiveElem::set_level,
                                          FieldCheck::number(0, 5))});
        return table;
    }

    static void bind(gf::Binder<ProgressiveElem>& b) {
        fields().bind(b);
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

    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    // The game starts over: the item of tank 0 back to its first size, every other one unowned.
    void forget_purchase() override { set_progress_level(tank_id == 0 ? 1 : 0); }

protected:
    int progress_level_ = 0;
};

}  // namespace game
