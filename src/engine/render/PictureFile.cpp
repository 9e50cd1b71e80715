/*
 * Loads a picture from disk and turns it into an SDL surface, refusing anything but a PNG whose
 * chunks are intact. load_picture_file checks the size, reads the file into memory and passes the
 * bytes to decode_picture, which runs png_structure_error over them before SDL_image sees a single
 * one. Failures come back as a null surface with a short reason in `why`, which may be null; on
 * success the caller owns the surface and frees it.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace gf {
namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The standard CRC-32 that PNG uses. The table is built once, on the first call, and then advances
// the sum a byte at a time instead of a bit at a time.
uint32_t crc32_of(const unsigned char* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// PNG stores numbers high byte first: the bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool is_png(std::string_view bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0;
}

}  // namespace

std::string png_structure_error(std::string_view bytes) {
    if (!is_png(bytes)) return "not a PNG file";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t at = 8;
    bool first = true, image_data = false;
    while (true) {
        // A chunk takes at least 12 bytes: length, type and CRC, 4 each. `at` never passes `size`,
        // so the subtraction cannot wrap.
        if (size - at < 12) return "cut short at byte " + std::to_string(at) + " of a chunk";
        const uint32_t length = be32(data + at);
        const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
        if (length > 0x7fffffffu) return "chunk at byte " + std::to_string(at) + " has an impossible length";
        // Compared by subtraction, since adding a huge length to `at` could overflow where size_t
        // has 32 bits.
        if (size - at - 12 < length)
            return "chunk " + type + " at byte " + std::to_string(at) + " runs past the end of the file";
        // The CRC covers the type and the data but not the length, hence length + 4 bytes from at
        // + 4.
        if (crc32_of(data + at + 4, size_t(length) + 4) != be32(data + at + 8 + length))
            return "chunk " + type + " at byte " + std::to_string(at) + " is damaged (CRC error)";
        if (first && type != "IHDR") return "the first chunk is " + type + ", not IHDR";
        if (first) {
            // The decoder makes room for the whole picture the header announces, however small the file.
            const uint32_t w = length == 13 ? be32(data + at + 8) : 0, h = length == 13 ? be32(data + at + 12) : 0;
            // A header whose length is not 13 was read as 0 x 0 and so is refused here too.
            if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE)
                return "the header announces " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                       std::to_string(MAX_PICTURE_SIDE) + " a side)";
        }
        first = false;
        if (type == "IDAT") image_data = true;
        at += 12 + size_t(length);
        // Only IEND ends the walk with success; bytes after it are not looked at.
        if (type == "IEND") break;
    }
    if (!image_data) return "no image data";
    return {};
}

SDL_Surface* decode_picture(std::string_view bytes, std::string* why) {
    auto fail = [&](const std::string& reason) -> SDL_Surface* {
        if (why) *why = reason;
        return nullptr;
    };
    if (bytes.empty()) return fail("empty file");
    // Only PNG, whose every chunk is checked first: the decoders of the other formats SDL_image
    // knows trust their headers (a 20-byte XCF file asks for a gigabyte).
    if (!is_png(bytes)) return fail("not a PNG picture");
    if (std::string e = png_structure_error(bytes); !e.empty()) return fail(e);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // The 1 makes SDL_image close `rw`, also when decoding fails.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!s) return fail(IMG_GetError());
    // Some decoders hand back a picture of no size for a damaged header (an XCF file, for one).
    if (s->w <= 0 || s->h <= 0) {
        SDL_FreeSurface(s);
        return fail("a picture without pixels");
    }
    return s;
}

SDL_Surface* load_picture_file(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot be read";
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        if (why) *why = "cannot be read";
        return nullptr;
    }
    // Checked before the buffer is allocated.
    if (size_t(size) > MAX_PICTURE_FILE_BYTES) {
        if (why) *why = "larger than " + std::to_string(MAX_PICTURE_FILE_BYTES >> 20) + " MB";
        return nullptr;
    }
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        if (why) *why = "cannot be read";
        return nullptr;
    }
    return decode_picture(bytes, why);
}

}  // namespace gf
