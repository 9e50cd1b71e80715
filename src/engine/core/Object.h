#pragma once
// Base of every engine object: a liveness token for weak handles, and
// properties and script methods reachable by name through a class registry.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Math.h"

namespace gf {

using json = nlohmann::json;
class Object;

// Shared by an object and all weak handles to it; cleared when the object dies.
struct LifeToken {
    Object* object = nullptr;
};

// Description of one class: its properties and script methods, and its base.
struct ClassInfo {
    struct Property {
        std::function<json(const Object&)> get;
        std::function<void(Object&, const json&)> set;  // empty for read-only properties
        // Writes the value from plain numbers (1 for a number, 2 for a vector, 3 or 4 for a colour)
        // without going through JSON; false when the count does not fit. Empty for other types.
        std::function<bool(Object&, const double*, int)> set_numbers;
        // Reads a number (1) or a vector (2) into out without going through JSON; empty for other types.
        std::function<int(const Object&, double*)> get_numbers;
    };
    using Method = std::function<json(Object&, const std::vector<json>&)>;

    std::string name;
    const ClassInfo* base = nullptr;
    std::map<std::string, Property> properties;
    std::map<std::string, Method> methods;

    const Property* find_property(const std::string& n) const;
    const Method* find_method(const std::string& n) const;
};

namespace detail {
template <class T> struct is_number_vector : std::false_type {};
template <class E> struct is_number_vector<std::vector<E>> : std::bool_constant<std::is_arithmetic_v<E>> {};

template <class T>
std::decay_t<T> from_json_arg(const json& j) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, json>) return j;
    else if constexpr (std::is_same_v<D, bool>) {
        if (j.is_number()) return j.get<double>() != 0;
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<D>) return checked_integer<D>(j);
    else if constexpr (std::is_floating_point_v<D>) {
        if (j.is_boolean()) return static_cast<D>(j.get<bool>() ? 1 : 0);
        if (!j.is_number()) throw std::invalid_argument("a number is wanted, not " + j.dump());
        const double d = j.get<double>();
        if (!std::isfinite(d)) throw std::out_of_range("a finite number is wanted, not " + j.dump());
        if constexpr (sizeof(D) < sizeof(double)) {
            if (std::abs(d) > static_cast<double>(std::numeric_limits<D>::max())) throw std::out_of_range(j.dump() + " is too large");
        }
        return static_cast<D>(d);
    } else if constexpr (is_number_vector<D>::value) {
        // Each element checked like a single value.
        if (!j.is_array()) throw std::invalid_argument("a list of numbers is wanted, not " + j.dump());
        D out;
        out.reserve(j.size());
        for (const json& e : j) out.push_back(from_json_arg<typename D::value_type>(e));
        return out;
    } else return j.get<D>();
}
// Whether a property of type D can be written from plain numbers (see Property::set_numbers).
template <class D>
constexpr bool numeric_property() {
    return std::is_arithmetic_v<D> || std::is_same_v<D, Vec2> || std::is_same_v<D, Color>;
}
// The value from n numbers, converted as from_json_arg converts JSON numbers.
template <class D>
bool from_numbers(const double* v, int n, D& out) {
    if constexpr (std::is_same_v<D, bool>) {
        if (n != 1) return false;
        out = v[0] != 0;
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (n != 1) return false;
        out = static_cast<D>(v[0]);
    } else if constexpr (std::is_same_v<D, Vec2>) {
        if (n != 2) return false;
        out = {v[0], v[1]};
    } else {
        if (n != 3 && n != 4) return false;
        out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
               n == 4 ? static_cast<float>(v[3]) : 1.f};
    }
    return true;
}
// Whether a property of type D can be read as plain numbers (see Property::get_numbers): those
// whose JSON form is a number or an array of numbers.
template <class D>
constexpr bool readable_as_numbers() {
    return (std::is_arithmetic_v<D> && !std::is_same_v<D, bool>) || std::is_same_v<D, Vec2>;
}
template <class D>
int to_numbers(const D& v, double* out) {
    if constexpr (std::is_same_v<D, Vec2>) {
        out[0] = v.x;
        out[1] = v.y;
        return 2;
    } else {
        out[0] = static_cast<double>(v);
        return 1;
    }
}
template <class R>
json to_json_result(R&& r) {
    return json(std::forward<R>(r));
}
}  // namespace detail

// Declares the members of class T by name. Used inside T::bind.
template <class T>
class Binder {
public:
    explicit Binder(ClassInfo& ci) : ci_(ci) {}

    // A property read through a getter and written through a setter (may be null).
    template <class G, class S>
    Binder& prop(const std::string& name, G getter, S setter) {
        ClassInfo::Property p;
        p.get = [getter](const Object& o) { return json(std::invoke(getter, static_cast<const T&>(o))); };
        using R = std::decay_t<std::invoke_result_t<G, const T&>>;
        if constexpr (detail::readable_as_numbers<R>()) {
            p.get_numbers = [getter](const Object& o, double* out) {
                return detail::to_numbers(static_cast<R>(std::invoke(getter, static_cast<const T&>(o))), out);
            };
        }
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            p.set = [setter](Object& o, const json& v) {
                using Arg = typename SetterArg<S>::type;
                std::invoke(setter, static_cast<T&>(o), detail::from_json_arg<Arg>(v));
            };
            using D = std::decay_t<typename SetterArg<S>::type>;
            if constexpr (detail::numeric_property<D>()) {
                p.set_numbers = [setter](Object& o, const double* v, int n) {
                    D val{};
                    if (!detail::from_numbers(v, n, val)) return false;
                    std::invoke(setter, static_cast<T&>(o), val);
                    return true;
                };
            }
        }
        ci_.properties[name] = std::move(p);
        return *this;
    }
    // A read-only property.
    template <class G>
    Binder& getter(const std::string& name, G g) { return prop(name, g, nullptr); }
    // A plain data member, read and written directly.
    template <class M>
    Binder& field(const std::string& name, M T::*member) {
        ClassInfo::Property p;
        p.get = [member](const Object& o) { return json(static_cast<const T&>(o).*member); };
        if constexpr (detail::readable_as_numbers<M>()) {
            p.get_numbers = [member](const Object& o, double* out) {
                return detail::to_numbers(static_cast<const T&>(o).*member, out);
            };
        }
        p.set = [member](Object& o, const json& v) { static_cast<T&>(o).*member = detail::from_json_arg<M>(v); };
        if constexpr (detail::numeric_property<M>()) {
            p.set_numbers = [member](Object& o, const double* v, int n) {
                return detail::from_numbers(v, n, static_cast<T&>(o).*member);
            };
        }
        ci_.properties[name] = std::move(p);
        return *this;
    }
    // A method callable from scripts; arguments are converted from JSON.
    template <class R, class... A>
    Binder& method(const std::string& name, R (T::*fn)(A...)) {
        ci_.methods[name] = [fn](Object& o, const std::vector<json>& args) -> json {
            return invoke_with(static_cast<T&>(o), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    template <class R, class... A>
    Binder& method(const std::string& name, R (T::*fn)(A...) const) {
        ci_.methods[name] = [fn](Object& o, const std::vector<json>& args) -> json {
            return invoke_with(static_cast<const T&>(o), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }

private:
    template <class S> struct SetterArg : SetterArg<decltype(&S::operator())> {};
    template <class C, class R, class A> struct SetterArg<R (C::*)(A)> { using type = A; };
    template <class L, class R, class O, class A> struct SetterArg<R (L::*)(O, A) const> { using type = A; };

    template <class Obj, class F, size_t... I>
    static json invoke_with(Obj& o, F fn, const std::vector<json>& args, std::index_sequence<I...>) {
        using Traits = FnArgs<F>;
        constexpr size_t n = sizeof...(I);
        if (args.size() != n)
            throw std::invalid_argument("takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", not " +
                                        std::to_string(args.size()));
        if constexpr (std::is_void_v<typename Traits::R>) {
            (o.*fn)(detail::from_json_arg<std::tuple_element_t<I, typename Traits::Args>>(args[I])...);
            return json();
        } else {
            return detail::to_json_result((o.*fn)(detail::from_json_arg<std::tuple_element_t<I, typename Traits::Args>>(args[I])...));
        }
    }
    template <class F> struct FnArgs;
    template <class C, class R_, class... A> struct FnArgs<R_ (C::*)(A...)> { using R = R_; using Args = std::tuple<std::decay_t<A>...>; };
    template <class C, class R_, class... A> struct FnArgs<R_ (C::*)(A...) const> { using R = R_; using Args = std::tuple<std::decay_t<A>...>; };

    ClassInfo& ci_;
};

namespace detail {
template <class T>
ClassInfo make_class_info(const char* name, const ClassInfo* base) {
    ClassInfo ci;
    ci.name = name;
    ci.base = base;
    if constexpr (requires(Binder<T>& b) { T::bind(b); }) {
        Binder<T> b(ci);
        T::bind(b);
    }
    return ci;
}
}  // namespace detail

// Put in the public part of every class derived from Object. If the class has
// `static void bind(gf::Binder<Name>& b)`, its properties and methods are declared there.
#define GF_CLASS(Name, Base)                                                              \
public:                                                                                   \
    static const ::gf::ClassInfo& static_class() {                                        \
        static const ::gf::ClassInfo ci = ::gf::detail::make_class_info<Name>(#Name, &Base::static_class()); \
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
    const std::string& class_name() const { return class_info().name; }

    bool has_property(const std::string& property) const { return class_info().find_property(property) != nullptr; }
    // Reads a property by name; an unknown name gives nullopt.
    std::optional<json> get(const std::string& property) const;
    // Writes a property by name through its setter; false (and a log line) when unknown or wrong type.
    bool set(const std::string& property, const json& value);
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
