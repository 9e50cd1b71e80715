#pragma once
// The one declaration of the fields of a kind of save record (T is the saved class): each
// field's key, in the order records list them, how its value is written, what the loader does
// with it and what a stored value must be. The same table writes the record (write), tells
// the loader which keys it sets and checks them (SavedFields), and declares the fields the
// loader sets as T's properties (bind, called from T::bind), so a field added here is saved,
// loaded and checked with nothing else to add.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "state/SavedFields.h"

namespace game {

template <class T>
class FieldTable : public SavedFields {
public:
    using Record = nlohmann::ordered_json;
    using Writer = std::function<Record(const T&)>;

    struct Field {
        std::string key;
        Writer write;
        std::function<void(gf::Binder<T>&)> bind;  // empty: not one of T's properties
        Load load = Load::SET;
        FieldCheck check;

        // The loader reads it itself instead of setting it.
        Field own() && {
            load = Load::OWN;
            return std::move(*this);
        }
    };

    // A plain data member, written as it is and bound as a field.
    template <class M>
    static Field member(std::string key, M T::*m, FieldCheck check = {}) {
        return {key, [m](const T& o) { return Record(o.*m); }, [key, m](gf::Binder<T>& b) { b.field(key, m); },
                Load::SET, check};
    }
    // A value read and set through accessors (bound as a property with them).
    template <class G, class S>
    static Field property(std::string key, G get, S set, FieldCheck check = {}) {
        return {key, [get](const T& o) { return Record(std::invoke(get, o)); },
                [key, get, set](gf::Binder<T>& b) { b.prop(key, get, set); }, Load::SET, check};
    }
    // A value that is written only, or read by the loader itself (load OWN); not a property.
    static Field written(std::string key, Writer write, Load load = Load::NEVER, FieldCheck check = {}) {
        return {std::move(key), std::move(write), {}, load, check};
    }

    explicit FieldTable(std::vector<Field> fields) { add(std::move(fields)); }
    // The table of a kind whose record is that of its base kind B without the keys `dropped`
    // and with `added` at the end. B's own bind declares the fields inherited.
    template <class B>
    FieldTable(const FieldTable<B>& base, std::initializer_list<const char*> dropped, std::vector<Field> added) {
        std::vector<Field> fields;
        for (size_t i = 0; i < base.keys().size(); ++i) {
            const Key& k = base.keys()[i];
            if (std::find(dropped.begin(), dropped.end(), k.key) != dropped.end()) continue;
            typename FieldTable<B>::Writer w = base.writer(i);
            fields.push_back({k.key, [w](const T& o) { return w(static_cast<const B&>(o)); }, {}, k.load, k.check});
        }
        for (Field& f : added) fields.push_back(std::move(f));
        add(std::move(fields));
    }

    // The record of `object`: every field, in the table's order.
    Record write(const T& object) const {
        Record r = Record::object();
        for (size_t i = 0; i < writers_.size(); ++i) r[keys_[i].key] = writers_[i](object);
        return r;
    }
    // Declares the fields that have accessors as T's properties.
    void bind(gf::Binder<T>& b) const {
        for (const auto& f : binders_)
            if (f) f(b);
    }
    const Writer& writer(size_t i) const { return writers_[i]; }

private:
    void add(std::vector<Field> fields) {
        for (Field& f : fields) {
            keys_.push_back({f.key, f.load, f.check});
            writers_.push_back(std::move(f.write));
            binders_.push_back(std::move(f.bind));
        }
    }
    std::vector<Writer> writers_;
    std::vector<std::function<void(gf::Binder<T>&)>> binders_;
};

}  // namespace game
