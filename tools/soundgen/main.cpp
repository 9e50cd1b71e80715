// gf_soundgen: synthesises every sound and song of the game as 16-bit WAV
// files under <out>/Sounds/. Nothing is sampled or downloaded; every file is
// computed from fixed seeds, so the same build writes the same bytes.
//
//   gf_soundgen --out <resource root> [--list] [--quiet] [--group <name>]...
//
// --list prints one line per file (path, what it is, where the game uses it)
// instead of writing anything. --group limits the run to the named groups
// (for work on one song; no stamp is written then). Each group of files is made on its own thread.
// The run ends with <out>/Sounds/.stamp when every file passed its checks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound.hpp"
#include "wav.hpp"

namespace fs = std::filesystem;
using namespace sg;

namespace {

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct Outcome {
    std::vector<FileReport> reports;
    std::vector<std::string> errors;
};

void run_group(const Group& g, const fs::path& root, Outcome& out) {
    for (const Maker& make : g.makers) {
        Sound s = make();
        finish(s);
        for (const std::string& p : check(s)) out.errors.push_back(s.path + ": " + p);
        if (!write_wav(root / s.path, s.l, s.stereo ? &s.r : nullptr, fnv1a(s.path)))
            out.errors.push_back(s.path + ": cannot write " + (root / s.path).string());
        out.reports.push_back(describe(s.path, s.l, s.stereo ? &s.r : nullptr));
    }
}

void usage() { std::fprintf(stderr, "usage: gf_soundgen --out <resource root> [--list] [--quiet] [--group <name>]...\n"); }

}  // namespace

int main(int argc, char** argv) {
    fs::path root;
    bool list = false, quiet = false;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) root = argv[++i];
        else if (!std::strcmp(argv[i], "--group") && i + 1 < argc) only.push_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--list")) list = true;
        else if (!std::strcmp(argv[i], "--quiet")) quiet = true;
        else {
            usage();
            return 2;
        }
    }
    std::vector<Group> groups;
    for (auto&& part : {interface_groups(), ambience_groups(), music_groups()})
        for (const Group& g : part)
            if (only.empty() || std::find(only.begin(), only.end(), g.name) != only.end()) groups.push_back(g);

    if (list) {
        // Describing needs the sounds themselves; they are made once, unfinished.
        for (const Group& g : groups)
            for (const Maker& make : g.makers) {
                Sound s = make();
                std::printf("| `%s` | %s | %s |\n", s.path.c_str(), s.what.c_str(), s.where.c_str());
            }
        return 0;
    }
    if (root.empty()) {
        usage();
        return 2;
    }

    auto t0 = std::chrono::steady_clock::now();
    std::vector<Outcome> outcomes(groups.size());
    std::vector<std::thread> threads;
    threads.reserve(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        threads.emplace_back(run_group, std::cref(groups[i]), std::cref(root), std::ref(outcomes[i]));
    for (auto& t : threads) t.join();
    double secs_taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    std::vector<std::string> errors;
    uintmax_t total = 0;
    size_t files = 0;
    for (const Outcome& o : outcomes) {
        errors.insert(errors.end(), o.errors.begin(), o.errors.end());
        for (const FileReport& r : o.reports) {
            total += r.bytes;
            ++files;
            if (!quiet)
                std::printf("%-42s %s %6.2f s  peak %6.2f dBFS  rms %6.1f dBFS  %6.1f LUFS  max-M %6.1f LUFS\n", r.path.c_str(),
                            r.channels == 2 ? "st" : "mo", r.seconds, r.peak_db, r.rms_db, r.lufs, r.max_m_lufs);
        }
    }
    std::printf("gf_soundgen: %zu files, %.1f MB, %.1f s on %zu threads\n", files, (double)total / 1e6, secs_taken, threads.size());
    for (const std::string& e : errors) std::fprintf(stderr, "gf_soundgen: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    if (!only.empty()) return 0;
    std::ofstream(root / "Sounds" / ".stamp") << files << " files\n";
    return 0;
}
