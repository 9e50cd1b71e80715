// Paths built from outside data stay below the resource root.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

using namespace gf;

namespace {

TEST(ResourcePaths, OnlyPlainRelativePathsAreAccepted) {
    struct Case { const char* path; bool ok; };
    const Case cases[] = {
        {"Sprites/Fish/Goldfish/Adult.png", true},
        {"Sprites/Backgrounds/Ocean Floor.png", true},
        {"Data/Fish_Data_Updated.txt", true},
        {"../etc/passwd", false},
        {"Sprites/../../secret", false},
        {"/etc/passwd", false},
        {"Sprites\\Fish", false},
        {"C:/Windows", false},
        {"Sprites//Fish", false},
        {"Sprites/./Fish", false},
        {"", false},
        {"Sprites/Fish/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_safe_relative_path(c.path), c.ok) << c.path;
}

TEST(ResourcePaths, RefusalIsLoggedAndGivesNoPath) {
    std::vector<std::string> lines;
    auto old = set_log_sink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(res_path("../../home/user/.ssh/id_rsa").has_value());
    EXPECT_FALSE(read_res_file("/etc/passwd").has_value());
    set_log_sink(old);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(ResourcePaths, NamesHaveNoSeparators) {
    EXPECT_TRUE(is_safe_name("Blue Grass Guppy"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) EXPECT_FALSE(is_safe_name(bad)) << bad;
}

}  // namespace
