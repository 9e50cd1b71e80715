#pragma once
// Base of every engine object: a liveness token for weak handles, and properties and script
// methods reachable by name through its class. A class declares them in `bind`, written in a
// file that includes engine/core/Binder.h; engine/core/ClassInfo.h describes what was declared.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace gf {

using json = nlohmann::json;
class Object;
struct ClassInfo;

// Shared by an object and all weak handles to it; cleared when the object dies.
struct LifeToken {
    Object* object = nullptr;
};

// Declares the members of class T by name. Used inside T::bind; the members below are defined
// in engine/core/Binder.h.
template <class T>
class Binder {
public:
    explicit Binder(ClassInfo& ci) : ci_(ci) {}

    // A property read through a getter and written through a setter (may be null).
    template <class G, class S>
    auto& prop(const std::string& name, G getter, S setter);
    // A read-only property.
    template <class G>
    auto& getter(const std::string& name, G g);
    // A plain data member, read and written directly.
    template <class M>
    auto& field(const std::string& name, M T::*member);
    // A method callable from scripts; arguments are converted from JSON.
    template <class R, class... A>
    auto& method(const std::string& name, R (T::*fn)(A...));
    template <class R, class... A>
    auto& method(const std::string& name, R (T::*fn)(A...) const);

private:
    ClassInfo& ci_;
};

namespace detail {
// A class description named `name` below `base`, its members declared by `bind` (when given).
// Made once per class and kept to the end of the program.
const ClassInfo& make_class_info(const char* name, const ClassInfo* base, void (*bind)(ClassInfo&));

template <class T>
void bind_members(ClassInfo& ci) {
    Binder<T> b(ci);
    T::bind(b);
}

template <class T>
const ClassInfo& register_class(const char* name, const ClassInfo* base) {
    if constexpr (requires(Binder<T>& b) { T::bind(b); }) return make_class_info(name, base, &bind_members<T>);
    else return make_class_info(name, base, nullptr);
}
}  // namespace detail

// Put in the public part of every class derived from Object. If the class has
// `static void bind(gf::Binder<Name>& b)`, its properties and methods are declared there.
#define GF_CLASS(Name, Base)                                                              \
public:                                                                                   \
    static const ::gf::ClassInfo& static_class() {                                        \
        static const ::gf::ClassInfo& ci = ::gf::detail::register_class<Name>(#Name, &Base::static_class()); \
        return ci;                                                                        \
    }                                                                                     \
    const ::gf::ClassInfo& class_info() const override { return static_class(); }         \
                                                                                          \
private:

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const ClassInfo& static_class();
    virtual const ClassInfo& class_info() const { return static_class(); }
    const std::string& class_name() const;

    // Reads a property by name; an unknown name gives nullopt.
    std::optional<json> get(const std::string& property) const;
    // Writes a property by name through its setter; false (and a log line) when unknown or wrong type.
    bool set(const std::string& property, const json& value);
    bool has_property(const std::string& property) const;
    // Calls a script method by name; nullopt (and a log line) when unknown or the arguments do not fit.
    std::optional<json> call(const std::string& method, const std::vector<json>& args);

    const std::shared_ptr<LifeToken>& life_token() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
};

// A handle that can tell whether its object still exists.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* obj) { reset(obj); }  // NOLINT: implicit on purpose
    void reset(T* obj = nullptr) {
        if (obj) { ptr_ = obj; token_ = obj->life_token(); }
        else { ptr_ = nullptr; token_.reset(); }
    }
    bool alive() const {
        auto t = token_.lock();
        return t && t->object != nullptr;
    }
    explicit operator bool() const { return alive(); }
    // The object, or null when it is gone.
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace gf
