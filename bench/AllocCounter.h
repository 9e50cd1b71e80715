#pragma once
// Counts the heap allocations of the benchmark binary (global operator new is replaced in
// AllocCounter.cpp), so a benchmark can show how many a frame makes.
#include <cstdint>

namespace bench {

// Allocations made since the program started.
uint64_t heap_allocations();
// Debugging aid: records the call stacks of the allocations made while on; print_traces writes
// them (as addresses in the binary, for addr2line) to stderr and forgets them.
void trace_allocations(bool on);
void print_traces();

}  // namespace bench
