/*
 * Sends each line to one process-wide sink, or to standard output when none is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace gf {
namespace {
LogSink& sink() {
    // Built on first use, so logging during static initialisation works.
    static LogSink s;
    return s;
}
}  // namespace

void log_line(const std::string& line) {
    if (sink()) { sink()(line); return; }
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

LogSink set_log_sink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace gf
