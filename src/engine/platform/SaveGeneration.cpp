#include "engine/platform/SaveGeneration.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DurableWrite.h"
#include "engine/platform/Platform.h"

namespace gf::userdata {

namespace fs = std::filesystem;

namespace {

constexpr const char* MANIFEST_HEADER = "gf-save-generation 1";

struct ManifestEntry {
    std::string name;
    uint64_t length = 0;
    std::string checksum;
};

struct Manifest {
    uint64_t number = 0;
    int64_t saved_at = 0;
    std::vector<ManifestEntry> entries;
};

std::string join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

// A file name a manifest can hold: no blanks, no folder, not empty.
bool plain_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
}

template <class N>
bool parse_number(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

std::string manifest_text(const Manifest& m) {
    std::ostringstream out;
    out << MANIFEST_HEADER << '\n' << "number " << m.number << '\n' << "saved_at " << m.saved_at << '\n';
    for (const ManifestEntry& e : m.entries) out << "file " << e.name << ' ' << e.length << ' ' << e.checksum << '\n';
    out << "end\n";
    return out.str();
}

// The manifest, or nullopt when it is cut, changed or not one at all. A manifest is whole
// only with its last line "end".
std::optional<Manifest> parse_manifest(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != MANIFEST_HEADER) return std::nullopt;
    Manifest m;
    bool have_number = false, have_time = false, ended = false;
    while (std::getline(in, line)) {
        if (ended) return std::nullopt;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "number") {
            std::string v;
            words >> v;
            if (have_number || !parse_number(v, m.number)) return std::nullopt;
            have_number = true;
        } else if (key == "saved_at") {
            std::string v;
            words >> v;
            if (have_time || !parse_number(v, m.saved_at)) return std::nullopt;
            have_time = true;
        } else if (key == "file") {
            ManifestEntry e;
            std::string length;
            words >> e.name >> length >> e.checksum;
            if (!plain_name(e.name) || !parse_number(length, e.length) || e.checksum.size() != 16) return std::nullopt;
            for (const ManifestEntry& other : m.entries)
                if (other.name == e.name) return std::nullopt;
            m.entries.push_back(std::move(e));
        } else if (key == "end") {
            ended = true;
        } else {
            return std::nullopt;
        }
        std::string rest;
        if (words >> rest) return std::nullopt;
    }
    if (!ended || !have_number || !have_time) return std::nullopt;
    return m;
}

// Links (or, where the file system cannot, copies) `from` to a temporary name beside `to`;
// the temporary file's path, or nullopt.
std::optional<fs::path> stage_copy(const fs::path& from, const fs::path& to, const std::string& contents) {
    const fs::path tmp = to.string() + ".tmp";
    std::error_code ec;
    // What a crash left under the temporary name goes; a folder there makes the copy fail.
    if (fs::is_directory(fs::symlink_status(tmp, ec))) return std::nullopt;
    fs::remove(tmp, ec);
    // A file of a generation is never changed in place (it is always replaced by a rename),
    // so the backup can share its data.
    fs::create_hard_link(from, tmp, ec);
    if (!ec) return tmp;
    return detail::stage_file(to, contents);
}

void remove_staged(const std::vector<std::pair<fs::path, fs::path>>& staged) {
    std::error_code ec;
    for (const auto& [tmp, target] : staged) fs::remove(tmp, ec);
}

// Renames every staged file into place, in order (the manifest is staged last); false at the
// first that fails.
bool commit_staged(const std::vector<std::pair<fs::path, fs::path>>& staged) {
    for (const auto& [tmp, target] : staged)
        if (!detail::commit_file(tmp, target)) return false;
    return true;
}

// Makes the generation read from `dir` the backup, with a manifest of its own describing
// exactly what is copied. True when the backup is whole on the disk.
bool copy_to_backup(const std::string& dir, const std::string& backup_dir, const Generation& current) {
    auto from_dir = path(dir);
    auto to_dir = path(backup_dir);
    if (!from_dir || !to_dir || !make_dir(backup_dir)) return false;
    Manifest m;
    m.number = current.number;
    m.saved_at = current.saved_at;
    std::vector<std::pair<fs::path, fs::path>> staged;
    bool ok = true;
    {
        FolderSyncBatch batch;
        for (const auto& [name, contents] : current.files) {
            const fs::path from = fs::path(*from_dir) / name, to = fs::path(*to_dir) / name;
            auto tmp = stage_copy(from, to, contents);
            if (!tmp) {
                ok = false;
                break;
            }
            staged.emplace_back(*tmp, to);
            m.entries.push_back({name, contents.size(), content_checksum(contents)});
        }
        if (ok) {
            const fs::path manifest = fs::path(*to_dir) / GENERATION_MANIFEST;
            auto tmp = detail::stage_file(manifest, manifest_text(m));
            if (tmp) staged.emplace_back(*tmp, manifest);
            ok = tmp.has_value();
        }
        if (!ok) {
            remove_staged(staged);
            return false;
        }
        // The manifest is the last name to change.
        ok = commit_staged(staged);
    }
    if (!ok) remove_staged(staged);
    return ok;
}

}  // namespace

std::string content_checksum(const std::string& contents) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : contents) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[i] = digits[h & 0xf];
    return out;
}

Generation read_generation(const std::string& dir, const std::vector<std::string>& names) {
    Generation g;
    auto manifest_file = read_file(join(dir, GENERATION_MANIFEST));
    if (!manifest_file) {
        for (const std::string& name : names) {
            if (!plain_name(name)) continue;
            if (auto text = read_file(join(dir, name))) g.files[name] = std::move(*text);
        }
        g.state = g.files.empty() ? Generation::State::NONE : Generation::State::UNMANAGED;
        return g;
    }
    auto m = parse_manifest(*manifest_file);
    if (!m) {
        // Without a readable manifest nothing can be vouched for; what exists is still handed out.
        for (const std::string& name : names) {
            if (!plain_name(name)) continue;
            if (auto text = read_file(join(dir, name))) g.files[name] = std::move(*text);
            g.damaged.push_back(name);
        }
        g.state = Generation::State::DAMAGED;
        return g;
    }
    g.number = m->number;
    g.saved_at = m->saved_at;
    g.state = Generation::State::WHOLE;
    for (const ManifestEntry& e : m->entries) {
        auto text = read_file(join(dir, e.name));
        if (!text || text->size() != e.length || content_checksum(*text) != e.checksum) {
            g.damaged.push_back(e.name);
            g.state = Generation::State::DAMAGED;
        }
        if (text) g.files[e.name] = std::move(*text);
    }
    return g;
}

bool write_generation(const std::string& dir, const std::string& backup_dir, const std::vector<GenerationFile>& files,
                      int64_t saved_at, bool current_to_backup) {
    auto target_dir = path(dir);
    if (!target_dir || !make_dir(dir)) return false;
    std::vector<std::string> names;
    for (const GenerationFile& f : files) {
        if (!plain_name(f.name) || f.name == GENERATION_MANIFEST ||
            std::count(names.begin(), names.end(), f.name) != 0) {
            log_line("Refused to save a file named " + f.name);
            return false;
        }
        names.push_back(f.name);
    }
    const Generation current = read_generation(dir, names);
    const Generation backup = read_generation(backup_dir, names);
    Manifest m;
    m.number = std::max(current.number, backup.number) + 1;
    m.saved_at = saved_at;
    const bool keep = current_to_backup &&
                      (current.state == Generation::State::WHOLE || current.state == Generation::State::UNMANAGED);
    if (keep && !copy_to_backup(dir, backup_dir, current)) {
        log_line("Could not keep the backup of " + *target_dir);
        return false;
    }
    std::vector<std::pair<fs::path, fs::path>> staged;
    bool ok = true;
    {
        FolderSyncBatch batch;
        for (const GenerationFile& f : files) {
            const fs::path target = fs::path(*target_dir) / f.name;
            auto tmp = detail::stage_file(target, f.contents);
            if (!tmp) {
                ok = false;
                break;
            }
            staged.emplace_back(*tmp, target);
            m.entries.push_back({f.name, f.contents.size(), content_checksum(f.contents)});
        }
        if (ok) {
            const fs::path manifest = fs::path(*target_dir) / GENERATION_MANIFEST;
            auto tmp = detail::stage_file(manifest, manifest_text(m));
            if (tmp) staged.emplace_back(*tmp, manifest);
            ok = tmp.has_value();
        }
        if (ok) {
            // Everything is on the disk under temporary names; now the names change, the
            // manifest last. A crash in between leaves files that do not match the manifest,
            // which a reader takes for damage (and then reads the backup).
            ok = commit_staged(staged);
        }
    }
    if (!ok) {
        remove_staged(staged);
        log_line("Could not write the save in " + *target_dir);
    }
    return ok;
}

}  // namespace gf::userdata
