#pragma once
// Reading picture files safely: the whole file is read first and, as pictures are PNG files,
// every chunk is checked (length inside the file, CRC, a header of a sane size, the end chunk
// present) before the decoder sees it, so a damaged or cut file fails at once with a reason
// instead of sending the decoder past its end or asking it for gigabytes.
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace gf {

// Larger files are refused unread; the game's biggest picture is a few megabytes.
constexpr size_t MAX_PICTURE_FILE_BYTES = 64u << 20;
// Pictures wider or taller than this are refused before decoding (the largest texture a renderer takes).
constexpr uint32_t MAX_PICTURE_SIDE = 16384;

// Empty when `bytes` is a PNG whose chunks are whole and sound and whose header announces at
// most MAX_PICTURE_SIDE pixels a side, else what is wrong.
std::string png_structure_error(std::string_view bytes);

// The PNG picture in `bytes` decoded (not yet converted), or null with the reason in `why`;
// files of other formats are refused.
SDL_Surface* decode_picture(std::string_view bytes, std::string* why);

// The picture file at `path` decoded, or null with the reason in `why`.
SDL_Surface* load_picture_file(const std::string& path, std::string* why);

}  // namespace gf
