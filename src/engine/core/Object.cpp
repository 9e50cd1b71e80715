/*
 * Finds properties and methods by name in a class's description or those of its bases, and runs
 * them on an object with JSON values going in and out. get, set and call start from the virtual
 * class_info(), so the object's real class is searched first. set and call turn a standard
 * exception from the bound code into a log line and a failure result, while get lets it through.
 * Each object also owns a token that its destructor clears, which is how weak handles learn of its
 * death.
 */
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include "engine/core/ClassInfo.h"
#include "engine/core/Log.h"

namespace gf {
namespace {
// A value as it is quoted in a message: long ones are cut, so a huge value is not echoed whole.
std::string quoted(const json& v) {
    // The replace handler matters because set calls this inside its catch block: by default dump
    // throws on invalid UTF-8, and that exception would leave set.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 200) s = s.substr(0, 200) + "... (" + std::to_string(s.size()) + " characters)";
    return s;
}
}  // namespace

const ClassInfo::Property* ClassInfo::find_property(const std::string& n) const {
    // The nearest class wins, so a name declared again in a derived class hides the base's entry.
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->properties.find(n);
        if (it != c->properties.end()) return &it->second;
    }
    return nullptr;
}

const ClassInfo::Method* ClassInfo::find_method(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->methods.find(n);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

namespace detail {
const ClassInfo& make_class_info(const char* name, const ClassInfo* base, void (*bind)(ClassInfo&)) {
    // Never freed: objects torn down at exit may still ask for their class.
    auto* ci = new ClassInfo;
    ci->name = name;
    ci->base = base;
    // A class without bind still gets a description, empty but linked to its base, so inherited
    // names are found through it.
    if (bind) bind(*ci);
    return *ci;
}
}  // namespace detail

Object::Object() : life_(std::make_shared<LifeToken>()) { life_->object = this; }
// Derived destructors have already run by now, so a weak handle still reports the object alive
// while they do.
Object::~Object() { life_->object = nullptr; }

const ClassInfo& Object::static_class() {
    static const ClassInfo ci{"Object", nullptr, {}, {}};
    return ci;
}

const std::string& Object::class_name() const { return class_info().name; }

bool Object::has_property(const std::string& property) const {
    return class_info().find_property(property) != nullptr;
}

std::optional<json> Object::get(const std::string& property) const {
    const auto* p = class_info().find_property(property);
    if (!p) return std::nullopt;
    return p->get(*this);
}

bool Object::set(const std::string& property, const json& value) {
    const auto* p = class_info().find_property(property);
    if (!p) {
        log_line(class_name() + " has no property " + property);
        return false;
    }
    if (!p->set) {
        log_line(class_name() + "." + property + " is read only");
        return false;
    }
    try {
        p->set(*this, value);
    } catch (const std::exception& e) {
        std::string why = e.what();
        if (why.size() > 300) why = why.substr(0, 300) + "...";
        log_line(class_name() + "." + property + ": cannot take " + quoted(value) + " (" + why + ")");
        return false;
    }
    return true;
}

std::optional<json> Object::call(const std::string& method, const std::vector<json>& args) {
    const auto* m = class_info().find_method(method);
    if (!m) {
        log_line(class_name() + " has no method " + method);
        return std::nullopt;
    }
    try {
        return (*m)(*this, args);
    } catch (const std::exception& e) {
        std::string why = e.what();
        if (why.size() > 300) why = why.substr(0, 300) + "...";
        log_line(class_name() + "." + method + ": " + why);
        return std::nullopt;
    }
}

}  // namespace gf
