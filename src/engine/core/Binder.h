/*
 * Wraps a class's getters, setters, data members and member functions in type-erased functions and
 * stores them by name in its ClassInfo. Every property gets a JSON path; number-like types also
 * get one over plain doubles, chosen at compile time by the traits in detail. Incoming JSON passes
 * through from_json_arg, and a conversion that throws does so before the setter or method runs.
 * The wrappers downcast Object to T without a check, so an entry may be used only on objects of
 * class T or derived from it.
 */
#pragma once
// The members of Binder: how a class's properties and script methods are turned into
// functions over JSON values. Included by the files that define a class's `bind`.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gf {

namespace detail {
template <class T> struct is_number_vector : std::false_type {};
template <class E> struct is_number_vector<std::vector<E>> : std::bool_constant<std::is_arithmetic_v<E>> {};

// Picks the conversion by the decayed target type. The bool branch must come before the integral
// one, because bool is itself an integral type and would otherwise go through checked_integer.
template <class T>
std::decay_t<T> from_json_arg(const json& j) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, json>) return j;
    else if constexpr (std::is_same_v<D, bool>) {
        // Any number other than zero is true, so 0.5 gives true; it is not cut to a whole number
        // first.
        if (j.is_number()) return j.get<double>() != 0;
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<D>) return checked_integer<D>(j);
    else if constexpr (std::is_floating_point_v<D>) {
        if (j.is_boolean()) return static_cast<D>(j.get<bool>() ? 1 : 0);
        if (!j.is_number()) throw std::invalid_argument("a number is wanted, not " + j.dump());
        const double d = j.get<double>();
        if (!std::isfinite(d)) throw std::out_of_range("a finite number is wanted, not " + j.dump());
        // A double beyond the range of a narrower type has no defined conversion, so 1e39 for a
        // float (largest about 3.4e38) is refused here rather than cast.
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
    // The count is checked before out is written, so a refused call leaves the target as it was.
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
        // Three numbers are an opaque colour: alpha becomes 1.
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
    // bool is left out because its JSON form is true or false, and Color because to_json writes it
    // as a hex string; reading either as numbers would disagree with get.
    return (std::is_arithmetic_v<D> && !std::is_same_v<D, bool>) || std::is_same_v<D, Vec2>;
}
// Returns how many numbers were written; out needs room for two.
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
    // Parentheses matter: with braces, nlohmann::json may take the value as a one-element array.
    return json(std::forward<R>(r));
}

// The value type a setter (a member function or a lambda taking the object) takes.
template <class S> struct SetterArg : SetterArg<decltype(&S::operator())> {};
// Matches a setter that is a member function. A lambda has no such type, so the primary template
// looks at its operator() instead and lands on the specialisation below, where the object is the
// first parameter and the value the second.
template <class C, class R, class A> struct SetterArg<R (C::*)(A)> { using type = A; };
template <class L, class R, class O, class A> struct SetterArg<R (L::*)(O, A) const> { using type = A; };

// The result and argument types of a member function.
template <class F> struct FnArgs;
// Arguments are decayed so that each converted value is held by value: a const std::string&
// parameter is converted as std::string, and the temporary lives until the call returns.
template <class C, class R_, class... A> struct FnArgs<R_ (C::*)(A...)> { using R = R_; using Args = std::tuple<std::decay_t<A>...>; };
template <class C, class R_, class... A> struct FnArgs<R_ (C::*)(A...) const> { using R = R_; using Args = std::tuple<std::decay_t<A>...>; };

// Calls fn on o with the arguments converted from JSON; refuses a wrong count.
template <class Obj, class F, size_t... I>
json invoke_with(Obj& o, F fn, const std::vector<json>& args, std::index_sequence<I...>) {
    using Traits = FnArgs<F>;
    constexpr size_t n = sizeof...(I);
    // The count must match exactly, since default arguments are not part of a member function's
    // type. A bound play(double from_position = 0.0) therefore needs its one argument.
    if (args.size() != n)
        throw std::invalid_argument("takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", not " +
                                    std::to_string(args.size()));
    if constexpr (std::is_void_v<typename Traits::R>) {
        (o.*fn)(from_json_arg<std::tuple_element_t<I, typename Traits::Args>>(args[I])...);
        // A method without a result gives JSON null.
        return json();
    } else {
        return to_json_result((o.*fn)(from_json_arg<std::tuple_element_t<I, typename Traits::Args>>(args[I])...));
    }
}
}  // namespace detail

// Fills in get and, where the types allow, get_numbers, set and set_numbers. The getter and setter
// are captured by value, so whatever a lambda itself captured by reference must outlive the
// ClassInfo.
template <class T>
template <class G, class S>
auto& Binder<T>::prop(const std::string& name, G getter, S setter) {
    ClassInfo::Property p;
    p.get = [getter](const Object& o) { return json(std::invoke(getter, static_cast<const T&>(o))); };
    using R = std::decay_t<std::invoke_result_t<G, const T&>>;
    if constexpr (detail::readable_as_numbers<R>()) {
        p.get_numbers = [getter](const Object& o, double* out) {
            return detail::to_numbers(static_cast<R>(std::invoke(getter, static_cast<const T&>(o))), out);
        };
    }
    // A nullptr setter leaves set and set_numbers empty, which is what marks a property as
    // read-only.
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        p.set = [setter](Object& o, const json& v) {
            using Arg = typename detail::SetterArg<S>::type;
            std::invoke(setter, static_cast<T&>(o), detail::from_json_arg<Arg>(v));
        };
        using D = std::decay_t<typename detail::SetterArg<S>::type>;
        if constexpr (detail::numeric_property<D>()) {
            p.set_numbers = [setter](Object& o, const double* v, int n) {
                // Built in a local first, so the setter is not called when the count does not fit.
                D val{};
                if (!detail::from_numbers(v, n, val)) return false;
                std::invoke(setter, static_cast<T&>(o), val);
                return true;
            };
        }
    }
    // Binding the same name again replaces the earlier entry.
    ci_.properties[name] = std::move(p);
    return *this;
}

template <class T>
template <class G>
auto& Binder<T>::getter(const std::string& name, G g) {
    return prop(name, g, nullptr);
}

// Binds a data member directly: writes go straight into it and no setter runs, so a member whose
// change needs clamping or other follow-up work belongs in prop.
template <class T>
template <class M>
auto& Binder<T>::field(const std::string& name, M T::*member) {
    ClassInfo::Property p;
    p.get = [member](const Object& o) { return json(static_cast<const T&>(o).*member); };
    if constexpr (detail::readable_as_numbers<M>()) {
        p.get_numbers = [member](const Object& o, double* out) {
            return detail::to_numbers(static_cast<const T&>(o).*member, out);
        };
    }
    // The conversion is finished before the assignment, so a value that throws leaves the member
    // unchanged.
    p.set = [member](Object& o, const json& v) { static_cast<T&>(o).*member = detail::from_json_arg<M>(v); };
    if constexpr (detail::numeric_property<M>()) {
        p.set_numbers = [member](Object& o, const double* v, int n) {
            return detail::from_numbers(v, n, static_cast<T&>(o).*member);
        };
    }
    ci_.properties[name] = std::move(p);
    return *this;
}

template <class T>
template <class R, class... A>
auto& Binder<T>::method(const std::string& name, R (T::*fn)(A...)) {
    ci_.methods[name] = [fn](Object& o, const std::vector<json>& args) -> json {
        return detail::invoke_with(static_cast<T&>(o), fn, args, std::index_sequence_for<A...>{});
    };
    return *this;
}

// Overload for const member functions; passing the object as const T lets invoke_with deduce a
// const object type.
template <class T>
template <class R, class... A>
auto& Binder<T>::method(const std::string& name, R (T::*fn)(A...) const) {
    ci_.methods[name] = [fn](Object& o, const std::vector<json>& args) -> json {
        return detail::invoke_with(static_cast<const T&>(o), fn, args, std::index_sequence_for<A...>{});
    };
    return *this;
}

}  // namespace gf
