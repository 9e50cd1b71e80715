/*
 * Turns save lines into JSON records and back, and looks up values by key and type. A line that is
 * no record becomes a discarded value, and a failed look-up gives null or nothing, so callers test
 * the result.
 */
#include "state/SaveRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "state/Persistent.h"

namespace game {

using Record = SaveRecord::Record;

Record SaveRecord::parse(const std::string& line) {
    Record r = gf::parse_json<Record>(line);
    return r.is_object() ? r : Record(Record::value_t::discarded);
}

bool SaveRecord::all_parse(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return !parse(l).is_discarded(); });
}

// An indent of -1 writes no line breaks and those inside strings are escaped, so a record stays
// whole when a file is cut at line feeds.
std::string SaveRecord::text(const Record& r) { return r.dump(-1, ' ', false, Record::error_handler_t::replace); }

// The pointer goes into r and lasts only while that record lives unchanged.
const std::string* SaveRecord::string_at(const Record& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::optional<double> SaveRecord::number_at(const Record& r, const char* key) {
    auto it = r.find(key);
    if (it == r.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

const SavedFields* SaveRecord::fields_of(const gf::Object& target) {
    const auto* p = dynamic_cast<const Persistent*>(&target);
    return p ? &p->saved_fields() : nullptr;
}

bool SaveRecord::is_safe_resource_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative and being refused as
    // control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

}  // namespace game
