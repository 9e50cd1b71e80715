// The command line: the input is the words after the program's name, separated by NUL bytes.
// Whatever it holds, the reader either refuses it or gives options inside their ranges.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/platform/App.h"
#include "FuzzSupport.h"

namespace {
int g_null = -1, g_stderr = -1;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    g_null = ::open("/dev/null", O_WRONLY);
    g_stderr = ::dup(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"glimmerfin"};
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(cur);
            cur.clear();
        } else {
            cur += char(data[i]);
        }
    }
    if (!cur.empty()) words.push_back(cur);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    gf::AppOptions o;
    int code = -1;
    // The reader's line for a refused word goes to standard error: thousands a second.
    std::fflush(stderr);
    ::dup2(g_null, 2);
    const bool go_on = gf::parse_app_args(int(words.size()), argv.data(), o, code);
    std::fflush(stderr);
    ::dup2(g_stderr, 2);
    fuzz::check(code == 0 || code == 2, "an exit code other than 0 or 2");
    if (!go_on) return 0;
    fuzz::check(code == 0, "a start with an error code");
    fuzz::check(std::isfinite(o.fixed_delta) && o.fixed_delta >= 0 && o.fixed_delta <= 1, "--fixed-delta out of range");
    fuzz::check(o.frames >= -1, "--frames below -1");
    if (o.fake_time) fuzz::check(std::isfinite(*o.fake_time) && *o.fake_time >= 0, "--fake-time out of range");
    if (o.fake_local)
        fuzz::check(o.fake_local->first >= 0 && o.fake_local->first < 24 && o.fake_local->second >= 0 && o.fake_local->second < 60,
                    "--fake-local out of range");
    return 0;
}
