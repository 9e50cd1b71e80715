/*
 * Writes a translated sentence with a save's local date and time into the label that is this
 * node's parent. It keeps the key and the Unix time, not the finished text, so _ready and
 * _locale_changed can both build the sentence anew through show.
 */
#include "interface/popups/SavedAtLine.h"

#include <cstdio>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/text/Translation.h"
#include "engine/ui/Label.h"

namespace game {
namespace {
constexpr int64_t kDay = 86400;

// Rounds down below zero too: -1 over a day gives -1, where plain division gives 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The local time's offset from UTC, as the clock tells the time of day, in whole minutes.
int64_t utc_offset() {
    const gf::Clock& clock = gf::wall_clock();
    const gf::LocalTime lt = clock.local_time();
    // With 01:00 local and 23:00 UTC this is 3600 - 82800 = -79200; adding a day below makes it
    // 7200, two hours ahead.
    int64_t offset = lt.hour * 3600 + lt.minute * 60 + lt.second - (clock.unix_time() - floor_div(clock.unix_time(), kDay) * kDay);
    if (offset > 14 * 3600) offset -= kDay;
    if (offset < -12 * 3600) offset += kDay;
    // Rounds to the nearest minute, so 7199 becomes 7200.
    return floor_div(offset + 30, 60) * 60;
}
}  // namespace

SavedAtLine::SavedAtLine(std::string key, int64_t saved_at) : key_(std::move(key)), saved_at_(saved_at) {
    set_name("Saved_At");
}

std::string SavedAtLine::local_time_text(int64_t unix_time) {
    const int64_t local = unix_time + utc_offset();
    const int64_t days = floor_div(local, kDay), secs = local - days * kDay;
    // The civil date of a day count since 1970-01-01.
    const int64_t z = days + 719468, era = floor_div(z, 146097), doe = z - era * 146097;
    // Years start in March here, so the leap day falls last: for day 0, yoe is 369, doy 306 and mp
    // 10, which gives 1970-01-01.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, y = yoe + era * 400 + (m <= 2);
    char out[64];
    std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld %02lld:%02lld", (long long)y, (long long)m, (long long)d,
                  (long long)(secs / 3600), (long long)(secs / 60 % 60));
    return out;
}

std::string SavedAtLine::sentence(const std::string& key, int64_t saved_at) {
    std::string text = gf::tr(key);
    // A translation without the mark is returned unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, local_time_text(saved_at));
    return text;
}

void SavedAtLine::_ready() {
    gf::Node::_ready();
    show();
}

void SavedAtLine::_locale_changed() {
    gf::Node::_locale_changed();
    show();
}

void SavedAtLine::show() {
    auto* label = dynamic_cast<gf::Label*>(parent());
    if (!label) return;
    label->set_auto_translate(false);  // the sentence is built here, time and all
    label->set_text(sentence(key_, saved_at_));
}

}  // namespace game
