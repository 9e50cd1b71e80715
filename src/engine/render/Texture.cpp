/*
 * Reads picture files into 32-bit ARGB surfaces and hands them to renderers as SDL textures made
 * on demand. load_texture answers from a cache by path; for a PNG it takes the size from the
 * header, makes a DecodeJob and returns before the pixels are there. The pixels arrive through a
 * future that finish_decode completes, and pixels() reads the file again when they were dropped
 * after an upload. sdl_texture derives variants and smaller levels from them and keeps the results
 * per renderer. Only the loader's queue has a lock; the cache, the live set and the textures have
 * none, so they must stay on one thread.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/PictureFile.h"

namespace gf {
namespace {

// Holds plain pointers to textures between constructor and destructor, so forget_renderer also
// reaches those outside the path cache, such as the ones from from_rgba.
std::set<Texture*>& live_textures() {
    static auto* s = new std::set<Texture*>;  // never destroyed: textures may outlive static destruction
    return *s;
}

// by_path also keeps the placeholder under paths that failed, so they are not tried on disk at
// each lookup. clear_texture_cache leaves logged alone, so a path is not reported twice even after
// a clear.
struct Cache {
    std::unordered_map<std::string, std::shared_ptr<Texture>> by_path;
    std::unordered_set<std::string> logged;  // paths already reported missing
};
Cache& cache() {
    static Cache c;
    return c;
}

// Gives fully transparent pixels next to visible ones the colour of their visible neighbours,
// so smooth scaling does not pull dark fringes in from the transparent black around a picture.
void bleed_edges(SDL_Surface* s, int passes = 2) {
    // The pixels are handled as 32-bit words below, so other formats are left as they are. Null
    // comes in here when a conversion in to_argb failed.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_LockSurface(s);
    int w = s->w, h = s->h;
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
    // Kept apart from alpha because a pixel coloured in one pass keeps alpha 0, yet must count as
    // a source of colour in the next pass.
    std::vector<uint8_t> filled(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) filled[size_t(y) * w + x] = (row(y)[x] >> 24) != 0;
    // Written back only after the whole scan. Changing pixels during it would let a colour run on
    // to the right and down within a single pass.
    std::vector<std::pair<int, uint32_t>> changes;
    for (int pass = 0; pass < passes; ++pass) {
        changes.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (filled[size_t(y) * w + x]) continue;
                uint32_t r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h || !filled[size_t(yy) * w + xx]) continue;
                        uint32_t p = row(yy)[xx];
                        r += (p >> 16) & 255; g += (p >> 8) & 255; b += p & 255; ++n;
                    }
                // Plain average of the filled neighbours, whatever their alpha: two of them with
                // red 200 and 100 give 150.
                if (n) changes.push_back({y * w + x, ((r / n) << 16) | ((g / n) << 8) | (b / n)});
            }
        if (changes.empty()) break;
        for (auto& [i, rgb] : changes) {
            row(i / w)[i % w] = rgb;  // alpha stays 0
            filled[size_t(i)] = 1;
        }
    }
    SDL_UnlockSurface(s);
}

// Takes over the surface: it is either returned itself or freed, also when the conversion fails
// and null comes back.
SDL_Surface* to_argb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (SDL_ISPIXELFORMAT_ALPHA(s->format->format) || s->format->Amask) {
        SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (c != s) SDL_FreeSurface(s);
        bleed_edges(c);
        return c;
    }
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Reads on the calling thread, unlike a DecodeJob. It serves files without an accepted PNG header
// and reloads of dropped pixels.
SDL_Surface* load_surface_file(const std::string& file, std::string* why = nullptr) {
    return to_argb(load_picture_file(file, why));
}

// The width and height in a PNG file's header, without reading the picture.
bool png_size(const std::string& file, int& w, int& h) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    // Enough for the 8-byte signature, the first chunk's length and type (4 bytes each), then
    // width at 16 and height at 20. A shorter file is turned down.
    unsigned char b[24];
    const bool read = std::fread(b, 1, sizeof b, f) == sizeof b;
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers with the highest byte first: 0, 0, 2, 128 is 2 * 256 + 128 = 640.
    auto be = [&](int at) { return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]; };
    const uint32_t pw = be(16), ph = be(20);
    // Turning a size down here does not refuse the picture: load_texture then reads the whole file
    // at once instead.
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    w = int(pw);
    h = int(ph);
    return true;
}

}  // namespace

// One picture file to read: by a loader thread, or by the drawing thread that needs it first.
struct DecodeJob {
    explicit DecodeJob(std::string f) : file(std::move(f)) {}
    std::string file;
    // Whoever turns this to true first owns the job: a loader thread, finish_decode, or the
    // texture's destructor, which claims it so that nobody reads the file. The result is thus set
    // at most once.
    std::atomic<bool> taken{false};
    std::promise<SDL_Surface*> result;
    // Why the picture could not be read (set before the result).
    std::string why;
    // Reads and checks the file, unless another thread took the job already.
    void run() {
        // Returns without waiting when the job is taken, so a caller that needs the picture must
        // still wait on the future.
        if (taken.exchange(true)) return;
        SDL_Surface* s = load_picture_file(file, &why);
        // A failed read passes through as null, so the waiting side is released in that case too.
        // The surface belongs to whoever takes it from the future.
        result.set_value(to_argb(s));
    }
};

namespace {

// Looked at when a PNG is loaded, so a change does not touch jobs made earlier. It guards no other
// data, hence the relaxed access.
std::atomic<bool> g_read_ahead{true};

// A few threads that read picture files, oldest request first.
class Loader {
public:
    static Loader& get() {
        static Loader l;
        return l;
    }
    // A job for the file; on the threads at once when `ahead`, else it runs where it is needed.
    std::shared_ptr<DecodeJob> decode(std::string file, std::future<SDL_Surface*>& out, bool ahead) {
        auto job = std::make_shared<DecodeJob>(std::move(file));
        out = job->result.get_future();
        // Not queued: the job stays with the texture until finish_decode runs it on the thread
        // that needs the pixels.
        if (!ahead) return job;
        {
            std::lock_guard<std::mutex> lock(m_);
            // Threads start with the first queued job, so a run without reading ahead has none.
            // They wait for m_, which is held until the job is in the queue.
            if (threads_.empty()) start();
            jobs_.push_back(job);
        }
        cv_.notify_one();
        return job;
    }
    ~Loader() {
        {
            // Set under the lock, or a thread that has just checked stop_ but is not yet asleep
            // could miss the wake-up, and join would wait forever.
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    void start() {
        IMG_Init(IMG_INIT_PNG);  // once, here: the threads only read
        // Leaves one core for the drawing thread: 4 cores give 3 threads, 16 give 4, and an
        // unknown count (0) gives 1.
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { run(); });
    }
    void run() {
        for (;;) {
            std::shared_ptr<DecodeJob> job;
            {
                std::unique_lock<std::mutex> lock(m_);
                // When stopping, the threads still empty the queue before they end, since only an
                // empty queue makes them return.
                cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, nothing left
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Outside the lock, so that several pictures are read in parallel and decode() can
            // queue more meanwhile.
            job->run();
        }
    }
    // Guards jobs_ and stop_, and the start of the threads.
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<DecodeJob>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

// Makes a variant copy of an ARGB surface, pixel by pixel.
SDL_Surface* make_variant(SDL_Surface* src, Texture::Variant v) {
    // A new surface that the caller must free; src stays as it was.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    for (int y = 0; y < src->h; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < src->w; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            if (v == Texture::Variant::MASK) {
                o[x] = (a << 24) | 0xFFFFFFu;
            } else {
                uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                // The weights add up to 256 and 128 rounds, so white stays 255 and pure red
                // becomes (255 * 77 + 128) >> 8 = 77.
                uint32_t l = (r * 77 + g * 150 + b * 29 + 128) >> 8;
                if (l > 255) l = 255;
                o[x] = (a << 24) | (l << 16) | (l << 8) | l;
            }
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    return out;
}

// Half the size, averaging 2 x 2 blocks with alpha weighting (no dark fringes).
SDL_Surface* half_size(SDL_Surface* src) {
    // Rounds up, so no column or row is lost: a width of 5 gives 3, and the last output pixel
    // reads columns 4 and 5, where at() turns 5 back into 4.
    int w = std::max(1, (src->w + 1) / 2), h = std::max(1, (src->h + 1) / 2);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    auto at = [&](int x, int y) {
        x = std::min(x, src->w - 1);
        y = std::min(y, src->h - 1);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            uint32_t p[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (uint32_t q : p) {
                uint32_t qa = q >> 24;
                a += qa;
                r += ((q >> 16) & 255) * qa;
                g += ((q >> 8) & 255) * qa;
                b += (q & 255) * qa;
            }
            // No colour to average, and the divisions below would be by zero.
            if (a == 0) { o[x] = 0; continue; }
            // Colours are divided by the summed alpha, not by 4: one opaque red pixel among three
            // transparent ones gives alpha (255 + 2) / 4 = 64 and still full red.
            o[x] = (((a + 2) / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    // Fully transparent blocks were written as black above, so their edges need colour again.
    bleed_edges(out);
    return out;
}

// True when no pixel of the ARGB surface lets anything under it show through.
bool all_opaque(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // The top byte stays 0xFF only if each pixel of the row has it there. The outer loop stops
        // after the first row that fails.
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    SDL_UnlockSurface(s);
    return opaque;
}

SDL_Surface* make_placeholder_surface() {
    const int n = 64, cell = 8, frame = 3;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < n; ++x) {
            bool edge = x < frame || y < frame || x >= n - frame || y >= n - frame;
            // Cells alternate by the parity of column plus row: the pixel (10, 4) lies in cell 1,
            // 0, an odd sum, and is black.
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            row[x] = edge ? 0xFFFFFFFFu : (magenta ? 0xFFFF00FFu : 0xFF000000u);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

// A null surface leaves the size at 0 and the opacity unknown. load_texture relies on this for a
// PNG: it passes null, then fills in the size from the header itself.
Texture::Texture(SDL_Surface* surface, std::string name, bool keep_pixels, bool prepared)
    : surface_(prepared ? surface : to_argb(surface)), name_(std::move(name)), keep_pixels_(keep_pixels) {
    if (surface_) {
        w_ = surface_->w;
        h_ = surface_->h;
        opaque_ = all_opaque(surface_);
        opaque_known_ = true;
    }
    live_textures().insert(this);
}

Texture::~Texture() {
    live_textures().erase(this);
    // A picture nobody drew is not read at all; one being read is waited for.
    if (decode_job_ && !decode_job_->taken.exchange(true)) decoding_ = {};
    // Does nothing if the future was dropped just above. Otherwise it collects the surface from
    // the thread reading it, so that it is freed below and not leaked.
    finish_decode();
    for (auto& u : uploads_)
        for (auto& v : u.tex)
            for (auto* t : v)
                if (t) SDL_DestroyTexture(t);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::from_rgba(int w, int h, const std::vector<uint8_t>& rgba, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // With too few bytes the surface keeps the zeros SDL made it with: a transparent picture of
    // the size asked for.
    if (s && rgba.size() >= size_t(w) * h * 4) {
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
                // Bytes in the order R, G, B, A become one ARGB word: 255, 0, 0, 128 gives
                // 0x80FF0000.
                row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        }
        SDL_UnlockSurface(s);
    }
    // keep_pixels is true because there is no file to read the pixels from again.
    return std::make_shared<Texture>(s, std::move(name), true);
}

bool Texture::is_placeholder() {
    finish_decode();
    return placeholder_;
}

void Texture::finish_decode() {
    // Taking the result empties the future, so this returns at once on later calls, and for
    // textures that never had a job.
    if (!decoding_.valid()) return;
    // Needed now: read here unless a loader thread is at it already.
    std::shared_ptr<DecodeJob> job = std::move(decode_job_);
    // The local job stays alive past this point because its reason for a failure is read below. If
    // a loader thread has it, run() returns at once and get() does the waiting.
    if (job) job->run();
    SDL_Surface* s = decoding_.get();
    if (surface_) {  // cannot happen: nothing reads the file while it is being decoded
        if (s) SDL_FreeSurface(s);
        return;
    }
    surface_ = s;
    if (!surface_) {
        // The header was fine, the picture is not: the checker, at the size already known.
        log_line("Missing picture \"" + name_ + "\": " + (job && !job->why.empty() ? job->why : "unreadable picture data"));
        placeholder_ = true;
        if (SDL_Surface* p = make_placeholder_surface()) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface_) SDL_BlitScaled(p, nullptr, surface_, nullptr);
            SDL_FreeSurface(p);
        }
        // The broken file must not be read again, and the checker must stay after an upload
        // because nothing could bring it back.
        file_.clear();
        keep_pixels_ = true;
    }
    if (!opaque_known_) {
        opaque_ = all_opaque(surface_);
        opaque_known_ = true;
    }
}

bool Texture::is_opaque() {
    // May wait for a whole decode the first time. The answer is kept after the pixels are dropped,
    // so later calls do not load them again.
    if (!opaque_known_) pixels();
    return opaque_;
}

SDL_Surface* Texture::pixels() {
    // Must come first: a texture still being decoded also has a file_ and no surface_, and would
    // have its file read a second time below. The surface returned stays the texture's own, and
    // the next sdl_texture call may free it.
    finish_decode();
    if (!surface_ && !file_.empty()) {
        surface_ = load_surface_file(file_);
        if (surface_ && (surface_->w != w_ || surface_->h != h_)) {  // changed on disk: keep the known size
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
            if (scaled) SDL_BlitScaled(surface_, nullptr, scaled, nullptr);
            SDL_FreeSurface(surface_);
            surface_ = scaled;
        }
        if (surface_ && !opaque_known_) {
            opaque_ = all_opaque(surface_);
            opaque_known_ = true;
        }
    }
    return surface_;
}

Color Texture::pixel(int x, int y) {
    SDL_Surface* s = pixels();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    SDL_UnlockSurface(s);
    keep_pixels_ = true;  // asked once (picking), likely asked again: keep the pixels at hand
    return {((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f, (p >> 24) / 255.f};
}

int Texture::level_for(double k) const {
    // At 0.3 the half-size copy is used, at 0.2 the quarter-size one. Pictures with a side under 8
    // pixels stay at full size, as a quarter of that would leave hardly anything.
    if (k >= 0.5 || std::min(w_, h_) < 8) return 0;
    return k >= 0.25 ? 1 : 2;
}

SDL_Texture* Texture::sdl_texture(SDL_Renderer* r, Variant variant, int level) {
    if (!r) return nullptr;
    level = std::clamp(level, 0, LEVELS - 1);
    Upload* up = nullptr;
    for (auto& u : uploads_)
        if (u.renderer == r) up = &u;
    if (!up) {
        uploads_.push_back(Upload{r, {}});
        up = &uploads_.back();
    }
    int vi = static_cast<int>(variant);
    // A failed upload is stored as null, so it is tried again at the next call.
    if (up->tex[vi][level]) return up->tex[vi][level];
    SDL_Surface* s = pixels();
    if (!s) return nullptr;
    SDL_Surface* src = s;
    if (variant != Variant::NORMAL) src = make_variant(s, variant);
    // Each round halves the last result, so level 2 is averaged twice. Steps in between are freed,
    // but never s, which the texture owns.
    for (int l = 0; l < level && src; ++l) {
        SDL_Surface* h = half_size(src);
        if (src != s) SDL_FreeSurface(src);
        src = h;
    }
    if (!src) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, src);
    if (src != s) SDL_FreeSurface(src);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    up->tex[vi][level] = t;
    // The file can be read again when another variant or renderer needs the pixels.
    if (!keep_pixels_ && !file_.empty()) {
        // This is the surface s points to, so s must not be used from here on.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return t;
}

// Leaves the pixels and file_ alone, so the picture can be uploaded again to another renderer.
void Texture::forget(SDL_Renderer* r) {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->renderer == r) {
            for (auto& v : it->tex)
                for (auto* t : v)
                    if (t) SDL_DestroyTexture(t);
            it = uploads_.erase(it);
        } else ++it;
    }
}

// Must run before the renderer is destroyed: SDL frees a renderer's textures along with it, and
// the pointers in uploads_ would be destroyed twice.
void Texture::forget_renderer(SDL_Renderer* r) {
    for (Texture* t : live_textures()) t->forget(r);
}

std::shared_ptr<Texture> placeholder_texture() {
    // One texture shared by all missing paths, so its name does not tell which path was asked for.
    static std::shared_ptr<Texture> p = [] {
        auto t = std::make_shared<Texture>(make_placeholder_surface(), "<placeholder>", true);
        t->placeholder_ = true;
        return t;
    }();
    return p;
}

bool texture_exists(const std::string& rel) {
    if (!is_safe_relative_path(rel)) return false;
    return res_exists(rel);
}

void set_pictures_read_ahead(bool on) { g_read_ahead.store(on, std::memory_order_relaxed); }
bool pictures_read_ahead() { return g_read_ahead.load(std::memory_order_relaxed); }

std::shared_ptr<Texture> load_texture(const std::string& rel) {
    Cache& c = cache();
    auto it = c.by_path.find(rel);
    if (it != c.by_path.end()) return it->second;

    // Caching the placeholder under the path also means that a file added later is not seen until
    // the whole cache is cleared.
    auto missing = [&](const std::string& why) {
        if (c.logged.insert(rel).second) log_line("Missing picture \"" + rel + "\": " + why);
        auto p = placeholder_texture();
        c.by_path[rel] = p;
        return p;
    };
    if (!is_safe_relative_path(rel)) return missing("refused, not a plain path below the resources");
    std::string file = res_root() + "/" + rel;
    int w = 0, h = 0;
    if (png_size(file, w, h)) {
        // Only the header is checked so far. If the rest is damaged, finish_decode turns this same
        // texture into the checker, since callers hold it by then.
        auto t = std::make_shared<Texture>(nullptr, rel, false, true);
        t->file_ = file;
        t->w_ = w;
        t->h_ = h;
        t->decode_job_ = Loader::get().decode(file, t->decoding_, g_read_ahead.load(std::memory_order_relaxed));
        c.by_path[rel] = t;
        return t;
    }
    std::string why;
    // Read in full right here, because the size is not known without the pixels.
    SDL_Surface* s = load_surface_file(file, &why);
    if (!s) return missing(why);
    auto t = std::make_shared<Texture>(s, rel, false, true);
    t->file_ = file;
    c.by_path[rel] = t;
    return t;
}

void clear_texture_cache(bool all) {
    Cache& c = cache();
    if (all) { c.by_path.clear(); return; }
    for (auto it = c.by_path.begin(); it != c.by_path.end();) {
        // A count of 1 means that only the cache holds it. placeholder_ is read directly because
        // is_placeholder() would wait for a decode. Checkers stay, so broken files are not read
        // over and over.
        if (it->second.use_count() == 1 && !it->second->placeholder_) it = c.by_path.erase(it);
        else ++it;
    }
}

std::shared_ptr<Texture> soft_spot_texture() {
    static std::shared_ptr<Texture> t = [] {
        const int n = 128;
        std::vector<uint8_t> px(size_t(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured from pixel centres, so the spot is symmetric: x = 0 gives -63.5 / 64
                // and x = 127 gives 63.5 / 64.
                double dx = (x + 0.5 - n / 2.0) / (n / 2.0), dy = (y + 0.5 - n / 2.0) / (n / 2.0);
                double d = std::sqrt(dx * dx + dy * dy);
                // Falls off with the square: halfway out, alpha is 0.25, stored as 64. From the
                // circle's rim to the corners it is 0.
                double a = d >= 1 ? 0 : (1 - d) * (1 - d);
                uint8_t* p = &px[(size_t(y) * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * 255 + 0.5);
            }
        return Texture::from_rgba(n, n, px, "<soft spot>");
    }();
    return t;
}

}  // namespace gf
