// Replaces the global allocation functions of the benchmark binary with counting ones.
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
// Relaxed ordering is enough here: the number is only a tally and no other data is published
// through it.
std::atomic<uint64_t> g_allocations{0};
bool g_trace = false;
// Set while backtrace runs, so an operator new call made inside it is still counted but doesn't
// start another trace.
bool g_in_trace = false;
// Once 64 stacks are held, further allocations are counted but no longer recorded.
constexpr int MAX_TRACES = 64, DEPTH = 28;
void* g_frames[MAX_TRACES][DEPTH];
int g_depth[MAX_TRACES];
int g_traces = 0;

void* counted_alloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_trace && !g_in_trace && g_traces < MAX_TRACES) {
        g_in_trace = true;
        g_depth[g_traces] = backtrace(g_frames[g_traces], DEPTH);
        ++g_traces;
        g_in_trace = false;
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// Counts like counted_alloc but records no stack. The size is rounded up: 100 bytes at alignment
// 64 become (100 + 63) / 64 * 64 = 128.
void* counted_aligned_alloc(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(al);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
uint64_t heap_allocations() { return g_allocations.load(std::memory_order_relaxed); }
void trace_allocations(bool on) {
    // The first backtrace call may load a library and allocate, so it is made before recording
    // starts.
    if (on) { void* f[2]; backtrace(f, 2); }
    // Switching either way drops the recorded stacks, so print_traces has to run before tracing is
    // turned off.
    g_traces = 0;
    g_trace = on;
}
void print_traces() {
    for (int i = 0; i < g_traces; ++i) {
        (void)!write(2, "--- alloc\n", 10);
        // This variant writes straight to the descriptor without calling malloc.
        backtrace_symbols_fd(g_frames[i], g_depth[i], 2);
    }
    g_traces = 0;
}
}  // namespace bench

void* operator new(std::size_t n) { return counted_alloc(n); }
void* operator new[](std::size_t n) { return counted_alloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try { return counted_alloc(n); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try { return counted_alloc(n); } catch (...) { return nullptr; }
}
void* operator new(std::size_t n, std::align_val_t a) { return counted_aligned_alloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted_aligned_alloc(n, a); }
// Memory from malloc and aligned_alloc is both released with free, so every delete form can do the
// same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
