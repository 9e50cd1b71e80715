#pragma once
// Counts the heap allocations of the benchmark binary (global operator new is replaced in
// AllocCounter.cpp), so a benchmark can show how many a frame makes.
#include <cstdint>

namespace bench {

// Allocations made since the program started.
uint64_t heap_allocations();

}  // namespace bench
