#pragma once
// The console log: plain lines on standard output, capturable by tests.
#include <functional>
#include <string>

namespace gf {

void log_line(const std::string& line);
// Replaces where lines go (null restores standard output). Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink set_log_sink(LogSink sink);

}  // namespace gf
