/*
 * Redirects the game's user data to an empty temporary folder while a test runs; derived fixtures
 * reach the save files through `dir`.
 */
#pragma once
// The game scene on a data folder of its own (named after the test), removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/Platform.h"
#include "test_fish_fixture.h"

namespace save_test {

class DataFolderTest : public aquarium_test::AquariumTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests carry slashes, as in "Files/SaveDamageOfFileTest", which would
        // otherwise become nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = std::filesystem::temp_directory_path() / ("gf_saves_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Must precede the base SetUp, so that nothing it starts uses the real data folder.
        gf::userdata::set_root_override(dir.string());
        AquariumTest::SetUp();
    }
    void TearDown() override {
        AquariumTest::TearDown();
        gf::userdata::set_root_override("");
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

}  // namespace save_test
