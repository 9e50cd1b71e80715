#pragma once
// A save made of several files that belong together: all of them are written as one
// generation, made current together, and described by a small manifest beside them (the
// generation's number, the time it was saved, and each file's length and checksum). A reader
// can then tell a whole generation from one that a crash, a full disk or any damage left
// mixed, cut or changed. The folder's previous whole generation is kept in a backup folder.
// Paths are relative to the data directory, like the rest of gf::userdata.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gf::userdata {

// The manifest's name inside a generation's folder.
inline constexpr const char* GENERATION_MANIFEST = "generation.manifest";

// One file of a generation: its name inside the folder and its whole content.
struct GenerationFile {
    std::string name;
    std::string contents;
};

// What a folder holds.
struct Generation {
    enum class State {
        NONE,       // no manifest and none of the files asked for
        WHOLE,      // a manifest, and every file it names matches it
        DAMAGED,    // a manifest that cannot be read, or a file that does not match it
        UNMANAGED,  // files without a manifest (saves written before generations existed)
    };
    State state = State::NONE;
    uint64_t number = 0;   // 0 without a readable manifest
    int64_t saved_at = 0;  // Unix seconds of the save, 0 without a readable manifest
    // What could be read, by name: every file of the manifest (or, without one, every file
    // asked for) that exists, whether it matches or not.
    std::map<std::string, std::string> files;
    // The files that are missing or do not match the manifest.
    std::vector<std::string> damaged;

    bool whole() const { return state == State::WHOLE; }
};

// A checksum of a file's content (64-bit FNV-1a), as 16 hexadecimal digits.
std::string content_checksum(const std::string& contents);

// Reads the generation in `dir`. `names` are the files a save without a manifest may have.
Generation read_generation(const std::string& dir, const std::vector<std::string>& names);

// Writes `files` as the next generation of `dir` (its number one past the highest of `dir` and
// `backup_dir`), saved at `saved_at`. With `current_to_backup`, the generation now in `dir`
// first becomes the backup in `backup_dir` (with a manifest of its own), unless it is
// damaged: a generation that does not match its manifest never becomes the backup.
// Every file is written to a temporary file made afresh (never through a link), flushed to the
// disk, and only then renamed into place, the manifest last; the backup is on the disk before
// anything in `dir` changes. When a step fails, `dir` keeps its generation (one log line) and
// false is returned. Files of `dir` that are not among `files` are left alone and not listed.
bool write_generation(const std::string& dir, const std::string& backup_dir, const std::vector<GenerationFile>& files,
                      int64_t saved_at, bool current_to_backup);

}  // namespace gf::userdata
