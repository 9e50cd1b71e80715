/*
 * Joins the engine to the system it runs on: platform name, web addresses, the per-user data
 * folder, wall clock and random numbers. File calls under userdata take a relative path, which
 * path() checks and places under root(); that folder is resolved once and kept until
 * set_root_override() or set_app_info() drops it. A write goes to a temporary file that is flushed
 * and then renamed over the target, so the target holds either its old contents or the new ones.
 * The clock, URL opener and write observer sit in replaceable slots, and Random::randomize() draws
 * part of its seed from whichever clock is set.
 */
#include "engine/platform/Platform.h"
#include "engine/platform/WriteSteps.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/DurableWrite.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;

namespace gf {

// ---- the application --------------------------------------------------------------

namespace {
// Built on first use, so static initialisers in other source files can already reach it. The other
// stores below follow the same pattern.
AppInfo& app_info_store() {
    static AppInfo a;
    return a;
}
}  // namespace

const AppInfo& app_info() { return app_info_store(); }

// ---- the system -----------------------------------------------------------------

std::string os_name() {
    std::string p = SDL_GetPlatform();
    if (p == "Mac OS X") return "macOS";
    return p;
}

bool is_mobile_os() {
    std::string n = os_name();
    return n == "Android" || n == "iOS";
}

bool is_safe_web_address(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    // rfind at position 0 is a prefix test. The result is the length of the scheme, 8 or 7, and 0
    // for anything else.
    size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0) return false;
    // Reading the bytes as unsigned keeps those from 0x80 up, as in UTF-8 text, from turning
    // negative and matching the test against 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>') return false;
    size_t host_end = url.find_first_of("/?#", scheme);
    std::string host = url.substr(scheme, host_end == std::string::npos ? std::string::npos : host_end - scheme);
    return !host.empty() && host[0] != '@' && host[0] != ':';
}

namespace {
UrlOpener& url_opener() {
    static UrlOpener o;
    return o;
}
std::vector<std::string>& url_history() {
    static std::vector<std::string> h;
    return h;
}
}  // namespace

bool open_url(const std::string& url) {
    if (!is_safe_web_address(url)) {
        log_line("Refused to open a web address that is not http or https: " + url);
        return false;
    }
    // Recorded before the attempt, so the history also holds addresses that then failed to open,
    // but none that were refused above.
    url_history().push_back(url);
    if (url_opener()) return url_opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_line("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// An empty opener hands the work back to SDL_OpenURL.
void set_url_opener(UrlOpener opener) { url_opener() = std::move(opener); }

const std::vector<std::string>& opened_urls() { return url_history(); }

// ---- the per-user data directory --------------------------------------------------

namespace userdata {
namespace {
std::string& override_dir() {
    static std::string d;
    return d;
}
std::optional<std::string>& resolved() {
    static std::optional<std::string> r;
    return r;
}

// Turns "/data/" into "/data", since path() adds its own separator. The size test keeps a lone "/"
// from becoming an empty string, which would mean no folder.
std::string strip_slash(std::string d) {
    while (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) d.pop_back();
    return d;
}

// The first source that gives a name wins: the override, then the <prefix>_DATA_DIR variable
// (empty counts as unset), then SDL's per-user folder. An empty result means there is no usable
// data folder.
std::string resolve_root() {
    std::string dir = override_dir();
    if (dir.empty())
        if (const char* env = std::getenv((app_info().env_prefix + "_DATA_DIR").c_str()); env && *env) dir = env;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath(app_info().organization.c_str(), app_info().name.c_str())) {
            dir = pref;
            SDL_free(pref);
        } else {
            log_line(std::string("No per-user data folder: ") + SDL_GetError());
            return {};
        }
    }
    dir = strip_slash(dir);
    std::error_code ec;
    // The error code is not looked at, because the test below decides: a folder that already
    // exists is as good as a new one.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        log_line("Cannot open the data folder " + dir);
        return {};
    }
    return dir;
}

// Two stages are needed: fflush hands the C library's buffer to the system, and the second call
// makes the system put it on the disk.
bool flush_to_disk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return ::fsync(fileno(f)) == 0;
#endif
}

// The folders whose syncs wait for the end of the innermost FolderSyncBatch; null outside one.
std::vector<fs::path>*& pending_folder_syncs() {
    static std::vector<fs::path>* pending = nullptr;
    return pending;
}

// On POSIX systems a rename survives a power cut only once its folder is synced too. Inside a
// batch the folder is just noted, once however many files were renamed in it.
void sync_folder([[maybe_unused]] const fs::path& dir) {
#ifndef _WIN32
    if (auto* pending = pending_folder_syncs()) {
        if (std::find(pending->begin(), pending->end(), dir) == pending->end()) pending->push_back(dir);
        return;
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}
}  // namespace

// Batches nest like a stack: outer_ remembers the list that was open before, so they must end in
// the reverse order of their creation, as scoped objects do.
FolderSyncBatch::FolderSyncBatch() : outer_(pending_folder_syncs()) { pending_folder_syncs() = &folders_; }

FolderSyncBatch::~FolderSyncBatch() {
    // The outer list goes back first, so that sync_folder() passes the folders to the enclosing
    // batch or, with none, syncs them now. With folders_ still in place each folder would be found
    // there already and never synced.
    pending_folder_syncs() = outer_;
    for (const fs::path& dir : folders_) sync_folder(dir);
}

const std::string& root() {
    // A failure is kept as well, as an empty string, so it is not tried again until the stored
    // value is reset. That reset also ends the life of the string behind any reference returned
    // earlier.
    if (!resolved()) resolved() = resolve_root();
    return *resolved();
}

void set_root_override(const std::string& dir) {
    override_dir() = dir;
    resolved().reset();
}

// Gives nullopt both for a refused path and when there is no data folder; the callers below treat
// the two alike.
std::optional<std::string> path(const std::string& rel) {
    if (!is_safe_relative_path(rel)) {
        log_line("Refused data path outside the data folder: " + rel);
        return std::nullopt;
    }
    const std::string& r = root();
    if (r.empty()) return std::nullopt;
    return r + "/" + rel;
}

bool exists(const std::string& rel) {
    auto p = path(rel);
    std::error_code ec;
    return p && fs::exists(*p, ec);
}

bool is_dir(const std::string& rel) {
    auto p = path(rel);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

bool make_dir(const std::string& rel) {
    auto p = path(rel);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    if (fs::is_directory(*p, ec)) return true;
    log_line("Could not make the folder " + *p);
    return false;
}

// A missing file or a folder gives nullopt without a log line; only a regular file that will not
// open is logged. An empty file gives an empty string, not nullopt.
std::optional<std::string> read_file(const std::string& rel) {
    auto p = path(rel);
    if (!p) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*p, ec)) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) {
        log_line("Could not read " + *p);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A final newline does not add an empty line: "a\r\nb\n" gives "a" and "b", "\n" gives one empty
// line, and an empty file gives none.
std::optional<std::vector<std::string>> read_lines(const std::string& rel) {
    auto text = read_file(rel);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text->size()) {
        size_t nl = text->find('\n', i);
        std::string line = text->substr(i, nl == std::string::npos ? std::string::npos : nl - i);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        i = nl + 1;
    }
    return lines;
}

namespace {
std::function<void()>& write_step_observer() {
    static std::function<void()> observer;
    return observer;
}
// Lets an observer act between the steps of a write. A successful write_file() reports three
// times: temporary file created, file closed, file renamed.
void note_write_step() {
    if (const auto& observer = write_step_observer()) observer();
}

// Makes `file` anew for writing. Never opens through a link nor into a file that is already
// there: what a crash (or anybody) left under the name is removed first (a link itself, not
// what it points to), and the file is then created exclusively.
std::FILE* open_new_file(const fs::path& file) {
#ifdef _WIN32
    return std::fopen(file.string().c_str(), "wb");
#else
    // O_EXCL makes the call fail if the name exists in any form, which is what leads to the
    // removal below. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        std::error_code ec;
        // A folder under this name is left alone and the write fails. symlink_status looks at the
        // link itself, so a link to a folder is still removed.
        if (fs::is_directory(fs::symlink_status(file, ec))) return nullptr;
        ::unlink(file.c_str());
        fd = ::open(file.c_str(), flags, 0644);
    }
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return f;
#endif
}

// Writes contents to "<target>.tmp" and flushes it to the disk; the temporary file's path, or
// nullopt (the temporary file removed) when any step fails.
std::optional<fs::path> write_temporary(const fs::path& target, const std::string& contents) {
    const fs::path tmp = target.string() + ".tmp";
    std::FILE* f = open_new_file(tmp);
    if (!f) return std::nullopt;
    note_write_step();
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    // The call stands before "&& ok" here and in the next line so that it runs even after a
    // failure; otherwise the file could stay open.
    ok = flush_to_disk(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    note_write_step();
    std::error_code ec;
    if (!ok) {
        fs::remove(tmp, ec);
        return std::nullopt;
    }
    return tmp;
}

// Renames the flushed temporary file over the target and makes the rename durable.
bool commit_temporary(const fs::path& tmp, const fs::path& target) {
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        // This reuses ec, which is fine because the failure is already known and the function
        // returns false either way.
        fs::remove(tmp, ec);
        return false;
    }
    note_write_step();
    sync_folder(target.parent_path());
    return true;
}
}  // namespace

bool write_file(const std::string& rel, const std::string& contents) {
    auto p = path(rel);
    if (!p) return false;
    const fs::path target(*p);
    auto tmp = write_temporary(target, contents);
    if (!tmp || !commit_temporary(*tmp, target)) {
        log_line("Could not write " + target.string());
        return false;
    }
    return true;
}

// The new contents are staged first, then the old file becomes the backup, and only then does the
// new one replace the target. A stop between the last two steps leaves the old contents under both
// names. Without an existing target the old backup stays untouched.
bool write_file_with_backup(const std::string& rel, const std::string& backup_rel, const std::string& contents) {
    auto p = path(rel);
    auto b = path(backup_rel);
    if (!p || !b) return false;
    const fs::path target(*p);
    auto tmp = write_temporary(target, contents);
    std::error_code ec;
    bool ok = tmp.has_value();
    // The old file goes to the backup only once the new one is safely on the disk beside it.
    if (ok && fs::is_regular_file(target, ec)) {
        const fs::path backup(*b);
        // The old file is never changed in place, so the backup can share its data: a second
        // name for it, made under a temporary name and renamed over the old backup.
        const fs::path backup_link = backup.string() + ".tmp";
        // What a crash left there goes; anything else in the way stays, and the backup fails.
        if (!fs::is_directory(fs::symlink_status(backup_link, ec))) fs::remove(backup_link, ec);
        fs::create_hard_link(target, backup_link, ec);
        if (!ec) note_write_step();
        std::optional<fs::path> backup_tmp;
        if (!ec) {
            backup_tmp = backup_link;
        } else {
            // Where a hard link cannot be made, the backup is written as a full copy through its
            // own temporary file.
            auto old = read_file(rel);
            backup_tmp = old ? write_temporary(backup, *old) : std::nullopt;
        }
        ok = backup_tmp && commit_temporary(*backup_tmp, backup);
        // The staged file is dropped only when the backup failed; a failed commit_temporary()
        // below removes it itself.
        if (!ok) fs::remove(*tmp, ec);
    }
    if (!ok || !commit_temporary(*tmp, target)) {
        log_line("Could not write " + target.string());
        return false;
    }
    return true;
}

// Ends each line with a newline, so read_lines() returns the same list as long as no line contains
// '\n' or ends in '\r'.
bool write_lines(const std::string& rel, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += '\n';
    }
    return write_file(rel, text);
}

// Goes through memory and write_file(), so the destination is replaced in one step and an
// unreadable source leaves it as it was.
bool copy(const std::string& from_rel, const std::string& to_rel) {
    auto from = path(from_rel);
    auto to = path(to_rel);
    if (!from || !to) return false;
    auto text = read_file(from_rel);
    if (!text) {
        log_line("Could not copy " + *from + ": it cannot be read");
        return false;
    }
    return write_file(to_rel, *text);
}

bool remove(const std::string& rel) {
    auto p = path(rel);
    if (!p) return false;
    std::error_code ec;
    fs::remove(*p, ec);
    if (ec) {
        log_line("Could not remove " + *p + ": " + ec.message());
        return false;
    }
    // A file that was not there is no error, so removing it counts as success. A folder with
    // something in it fails above.
    return !fs::exists(*p, ec);
}

std::vector<std::string> list_dir(const std::string& rel) {
    std::vector<std::string> names;
    auto p = path(rel);
    std::error_code ec;
    if (!p || !fs::is_directory(*p, ec)) return names;
    for (const auto& e : fs::directory_iterator(*p, ec)) names.push_back(e.path().filename().string());
    // The system lists entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void set_write_step_observer(std::function<void()> observer) { write_step_observer() = std::move(observer); }

namespace detail {
// Takes a full path as it stands, without the check in path(), and logs nothing on failure; both
// are left to the caller.
std::optional<fs::path> stage_file(const fs::path& target, const std::string& contents) {
    return write_temporary(target, contents);
}
bool commit_file(const fs::path& tmp, const fs::path& target) { return commit_temporary(tmp, target); }
}  // namespace detail

}  // namespace userdata

void set_app_info(AppInfo info) {
    app_info_store() = std::move(info);
    userdata::resolved().reset();  // the default folder follows the new names
}

// ---- the wall clock ---------------------------------------------------------------

int64_t SystemClock::unix_time() const { return int64_t(std::time(nullptr)); }

double SystemClock::unix_time_precise() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemClock::local_time() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return LocalTime{tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// floor rather than a plain cast, which would round times before 1970 towards zero: -0.5 becomes
// -1, not 0.
int64_t FakeClock::unix_time() const { return int64_t(std::floor(now_)); }

LocalTime FakeClock::local_time() const {
    int64_t t = unix_time() + offset_;
    // % keeps the sign of a negative number, hence the second step: -1 gives 86399, which is
    // 23:59:59.
    int64_t s = ((t % 86400) + 86400) % 86400;
    return LocalTime{int(s / 3600), int(s / 60 % 60), int(s % 60)};
}

// Stores only the distance from UTC, so local time moves on with the clock. At unix time 100000,
// UTC is 13600 seconds into the day; asking for 18:30:00 (66600) stores 53000, and local_time()
// gets back 153000 % 86400 = 66600.
void FakeClock::set_local_time(int hour, int minute, int second) {
    int64_t want = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    int64_t utc = ((unix_time() % 86400) + 86400) % 86400;
    offset_ = int(want - utc);
}

namespace {
std::unique_ptr<Clock>& clock_slot() {
    static std::unique_ptr<Clock> c = std::make_unique<SystemClock>();
    return c;
}
}  // namespace

Clock& wall_clock() { return *clock_slot(); }

// The slot is never empty: null brings back the system clock. The previous clock is destroyed, so
// references from wall_clock() must not be kept across this call.
void set_wall_clock(std::unique_ptr<Clock> c) {
    clock_slot() = c ? std::move(c) : std::make_unique<SystemClock>();
}

// Null while the current clock is not a FakeClock.
FakeClock* fake_clock() { return dynamic_cast<FakeClock*>(clock_slot().get()); }

// ---- the random generator --------------------------------------------------------

namespace {
uint64_t splitmix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

void Random::seed(uint64_t n) {
    seed_ = n;
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values before repeating.
    // Mixing n first gives neighbouring seeds very different increments.
    inc_ = (splitmix64(n) << 1) | 1u;
    randi();
    state_ += n;
    randi();
}

// With a pinned seed each call restarts the same sequence. Otherwise the call counter keeps two
// calls apart even if both clocks read the same.
void Random::randomize() {
    if (pinned_) {
        seed(*pinned_);
        return;
    }
    static uint64_t calls = 0;
    double now = wall_clock().unix_time_precise();
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof now);
    std::memcpy(&bits, &now, sizeof bits);
    uint64_t steady = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    seed(splitmix64(bits ^ splitmix64(steady) ^ splitmix64(++calls)));
}

// Clearing the pin leaves the current sequence running; only the next randomize() takes a fresh
// seed.
void Random::pin_seed(std::optional<uint64_t> n) {
    pinned_ = n;
    if (n) seed(*n);
}

uint32_t Random::randi() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // Rotates right by the top five bits of the old state. The "& 31" covers a rotation of 0,
    // where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Both ends are possible: the largest draw gives exactly 1.0, so an index made as int(randf() * n)
// can reach n.
double Random::randf() { return double(randi()) / 4294967295.0; }

uint32_t Random::below(uint32_t n) {
    if (n <= 1) return 0;
    // For n = 10 the threshold is 6: draws 0 to 5 are thrown away, and the 4294967290 left divide
    // evenly among the ten results.
    uint32_t threshold = uint32_t(-n) % n;  // 2^32 mod n: values below it would bias the result
    for (;;) {
        uint32_t r = randi();
        if (r >= threshold) return r % n;
    }
}

int64_t Random::randi_range(int64_t lo, int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    // Unsigned subtraction cannot overflow, even between the two extremes of int64_t. For -2 to 3
    // the span is 5, and below(6) adds 0 to 5 to -2.
    uint64_t span = uint64_t(hi) - uint64_t(lo);  // one less than the count
    if (span < 0xffffffffULL) return lo + int64_t(below(uint32_t(span + 1)));
    // Here the count is 2^32, which does not fit below()'s argument, but a raw draw already covers
    // it exactly.
    if (span == 0xffffffffULL) return lo + int64_t(randi());
    // Wide ranges: 64-bit rejection.
    uint64_t count = span + 1;  // wraps to 0 for the full 64-bit range
    for (;;) {
        uint64_t r = (uint64_t(randi()) << 32) | randi();
        // Must come before the % below, which would divide by zero. The sum is unsigned so that it
        // wraps instead of overflowing.
        if (count == 0) return int64_t(uint64_t(lo) + r);
        // The limit is a multiple of count, so each remainder is equally likely. For a count of 3
        // * 2^32 it is 2^64 - 2^32, and draws from there up are repeated.
        uint64_t limit = ~0ULL - (~0ULL % count);
        if (r < limit) return int64_t(uint64_t(lo) + r % count);
    }
}

Random& rng() {
    static Random r;
    return r;
}

// Seeds the shared generator without pinning, so a later randomize() replaces this seed.
void set_seed(uint64_t n) { rng().seed(n); }

}  // namespace gf
