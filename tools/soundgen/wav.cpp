/*
 * Builds a whole 16-bit WAV image in memory from float samples, then writes it to disk in one go.
 * The byte helpers append the header and the samples to one vector, low byte first, with stereo
 * interleaved left then right. Levels, loudness and file size are worked out separately from the
 * same buffers, without reading the file back.
 */
#include "wav.hpp"

#include <cstdio>
#include <vector>

namespace sg {
namespace {

void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void tag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// Silence returns before the generator is touched, so the dither sequence advances only on
// non-zero samples.
int16_t quantise(float v, Rng& rng) {
    if (v == 0.0f) return 0;
    double x = static_cast<double>(v) * 32767.0 + (rng.uni() - rng.uni());
    long q = std::lround(x);
    if (q > 32767) q = 32767;
    if (q < -32768) q = -32768;
    return static_cast<int16_t>(q);
}

}  // namespace

bool write_wav(const std::filesystem::path& file, const Mono& l, const Mono* r, uint64_t seed) {
    const uint16_t ch = r ? 2 : 1;
    const uint32_t frames = static_cast<uint32_t>(l.size());
    const uint32_t data_bytes = frames * ch * 2u;
    std::vector<uint8_t> b;
    b.reserve(44 + data_bytes);
    tag(b, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36.
    put32(b, 36 + data_bytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, ch);
    put32(b, kRate);
    put32(b, static_cast<uint32_t>(kRate) * ch * 2u);
    put16(b, static_cast<uint16_t>(ch * 2));
    put16(b, 16);
    tag(b, "data");
    put32(b, data_bytes);
    Rng rng(seed);
    // `l` alone sets the frame count, so `r` must hold at least as many samples.
    for (uint32_t i = 0; i < frames; ++i) {
        put16(b, static_cast<uint16_t>(quantise(l[i], rng)));
        if (r) put16(b, static_cast<uint16_t>(quantise((*r)[i], rng)));
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose runs first so the file is closed even after a short write, and a failed final flush
    // counts as failure.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

FileReport describe(const std::string& rel, const Mono& l, const Mono* r) {
    FileReport rep;
    rep.path = rel;
    rep.channels = r ? 2 : 1;
    rep.seconds = static_cast<double>(l.size()) / kRate;
    double p = peak(l);
    if (r) p = std::max(p, peak(*r));
    double ss = 0;
    for (float v : l) ss += (double)v * v;
    if (r)
        for (float v : *r) ss += (double)v * v;
    double n = static_cast<double>(l.size()) * rep.channels;
    // Both floors come out at -180 dB, which keeps silence and empty buffers away from log10(0).
    rep.peak_db = 20 * std::log10(std::max(p, 1e-9));
    rep.rms_db = 10 * std::log10(std::max(ss / std::max(n, 1.0), 1e-18));
    Loudness lu = measure_loudness(l, r);
    rep.lufs = lu.integrated;
    rep.max_m_lufs = lu.max_momentary;
    rep.bytes = 44 + static_cast<uintmax_t>(l.size()) * rep.channels * 2;
    return rep;
}

}  // namespace sg
