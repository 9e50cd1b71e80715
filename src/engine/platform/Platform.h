#pragma once
// What the program takes from the operating system: who it is, its name, the web
// browser, the per-user data directory, the wall clock and the one random generator.
// The clock and the generator can be swapped or seeded by tests and by the
// headless runner.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gf {

// ---- the application --------------------------------------------------------------

// Who the program is. The application registers it before run_app(); the engine uses it
// for the window title, --help and --version, the per-user data folder, the environment
// variables it reads, the installed resource folder and the window's icon.
struct AppInfo {
    std::string name = "Untitled";        // shown to the player (window title)
    std::string organization = "gf";      // the data folder's first level
    std::string executable = "gf-app";    // the program's name on the command line
    std::string version = "0.0.0";
    std::string env_prefix = "GF_APP";    // $<prefix>_DATA_DIR, $<prefix>_RES_DIR
    std::string resource_folder = "gf-app";  // <prefix>/share/<folder> when installed
    std::string icon;                     // the window's icon below the resources, none when empty
};
// Replaces the description; the data folder is looked up again on its next use.
void set_app_info(AppInfo info);
const AppInfo& app_info();

// ---- the system -----------------------------------------------------------------

// "Linux", "Windows", "macOS", "Android", "iOS" (or what SDL calls any other).
std::string os_name();
bool is_mobile_os();

// True for an http:// or https:// address with a host and no blanks or control characters.
bool is_safe_web_address(const std::string& url);
// Opens the address in the browser; anything but a safe web address is refused with a log line.
bool open_url(const std::string& url);
// Replaces what opens addresses (the headless runner and tests only log them); null restores the browser.
using UrlOpener = std::function<bool(const std::string&)>;
void set_url_opener(UrlOpener opener);
// Every address open_url let through, oldest first.
const std::vector<std::string>& opened_urls();

// ---- the per-user data directory --------------------------------------------------
// Every path below is relative to the data directory and stays inside it: a path with
// "..", an absolute path, a drive letter or a backslash is refused with a log line.
namespace userdata {

// The folder itself: the --data-dir override, else $<env_prefix>_DATA_DIR, else
// SDL_GetPrefPath(organization, name) of app_info(). Made when it does not exist.
const std::string& root();
// Set by the command line's --data-dir; an empty string goes back to the default.
void set_root_override(const std::string& dir);

// The full path of `rel`, or nullopt (and a log line) when it would leave the folder.
std::optional<std::string> path(const std::string& rel);

bool exists(const std::string& rel);
bool is_dir(const std::string& rel);
// Makes the folder and its parents; true when it exists afterwards.
bool make_dir(const std::string& rel);
// Copies a file, replacing the target; the target is complete or untouched.
bool copy(const std::string& from_rel, const std::string& to_rel);
// Removes a file or an empty folder; true when it is gone afterwards.
bool remove(const std::string& rel);
// The whole file, or nullopt when missing or unreadable.
std::optional<std::string> read_file(const std::string& rel);
// The file's lines without their line feeds (and carriage returns); a last line
// without a line feed is kept. nullopt when missing.
std::optional<std::vector<std::string>> read_lines(const std::string& rel);
// Replaces the file: written to a temporary file in the same folder, flushed to the
// disk, then renamed over the old one, so a crash leaves either the old or the new file.
bool write_file(const std::string& rel, const std::string& contents);
// Replaces the file like write_file and keeps its old content in `backup_rel`, also written
// whole or not at all. The backup is taken only once the new content is on the disk; when
// any step fails, the file and the backup stay as they were (one log line).
bool write_file_with_backup(const std::string& rel, const std::string& backup_rel, const std::string& contents);
// While one exists, the writes above leave the sync of each folder they renamed a file in
// to its end, once per folder. Their files are on the disk already; only the new names wait.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

private:
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::path>* outer_;
};
// Each line followed by a line feed.
bool write_lines(const std::string& rel, const std::vector<std::string>& lines);
// Names of the entries of a folder, sorted; empty when missing.
std::vector<std::string> list_dir(const std::string& rel);

}  // namespace userdata

// ---- the wall clock ---------------------------------------------------------------

struct LocalTime {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual int64_t unix_time() const = 0;
    // The same moment with its fraction of a second.
    virtual double unix_time_precise() const { return double(unix_time()); }
    // The time of day where the player is.
    virtual LocalTime local_time() const = 0;
};

class SystemClock : public Clock {
public:
    int64_t unix_time() const override;
    double unix_time_precise() const override;
    LocalTime local_time() const override;
};

// A clock that only moves when told. Local time is the Unix time plus an offset.
class FakeClock : public Clock {
public:
    explicit FakeClock(double unix_time = 0, int utc_offset_seconds = 0)
        : now_(unix_time), offset_(utc_offset_seconds) {}
    int64_t unix_time() const override;
    double unix_time_precise() const override { return now_; }
    LocalTime local_time() const override;

    void set_unix_time(double t) { now_ = t; }
    void advance(double seconds) { now_ += seconds; }
    void set_utc_offset(int seconds) { offset_ = seconds; }
    // Shifts the offset so that the local time is now hour:minute (the Unix time stays).
    void set_local_time(int hour, int minute, int second = 0);

private:
    double now_;
    int offset_;
};

// The clock the game reads.
Clock& wall_clock();
// Replaces it; null restores the system clock.
void set_wall_clock(std::unique_ptr<Clock> c);
// The clock as a FakeClock when one is in place, else null.
FakeClock* fake_clock();

// ---- the random generator --------------------------------------------------------

// PCG32: small, fast, and the same numbers from the same seed on every platform
// (the standard library's distributions are not).
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { this->seed(seed); }

    void seed(uint64_t n);
    uint64_t get_seed() const { return seed_; }
    // Seeds from the wall clock and a steady counter, unless a seed was pinned.
    void randomize();
    // From now on randomize() seeds with `n` (the --seed option); nullopt lifts it. Seeds at once.
    void pin_seed(std::optional<uint64_t> n);

    // Uniform over all 32-bit values.
    uint32_t randi();
    // Uniform in [0, 1], both ends included.
    double randf();
    // Uniform in [lo, hi].
    double randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }
    // Uniform integer in [lo, hi], both included, without bias.
    int64_t randi_range(int64_t lo, int64_t hi);
    // Uniform below n (n > 0), without bias.
    uint32_t below(uint32_t n);

    // Fisher-Yates shuffle.
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = below(uint32_t(i));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    uint64_t state_ = 0, inc_ = 0, seed_ = 0;
    std::optional<uint64_t> pinned_;
};

// The one generator of the game.
Random& rng();
// Shorthand for rng().seed(n).
void set_seed(uint64_t n);

}  // namespace gf
