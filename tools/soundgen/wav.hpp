// 16-bit PCM WAV output with triangular dither, plus the report line that
// every written file gets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "dsp.hpp"

namespace sg {

struct FileReport {
    std::string path;  // relative to the resource root
    int channels = 1;
    double seconds = 0;
    double peak_db = -120;
    double rms_db = -120;
    double lufs = -120;      // integrated
    double max_m_lufs = -120;  // loudest 400 ms
    uintmax_t bytes = 0;
};

// Writes `l` (and `r` when given) as a 16-bit WAV at 44.1 kHz. Samples that are
// exactly zero stay exactly zero; everything else gets TPDF dither from a
// generator seeded by `seed`, so the output is the same on every run.
// Returns false when the file cannot be written.
bool write_wav(const std::filesystem::path& file, const Mono& l, const Mono* r, uint64_t seed);

FileReport describe(const std::string& rel, const Mono& l, const Mono* r);

}  // namespace sg
