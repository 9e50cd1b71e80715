// Deeply nested JSON from outside: every reader refuses it with the reason, quickly and
// without walking it (a walk of 70 000 levels overflows the stack).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/ShopCatalogueFile.h"
#include "state/SaveRecord.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

// Feeds JSON nested 70,000 levels deep, once as arrays and once as objects, to the shared parser
// and to the readers of saves and the shop catalogue. The parser returns a discarded value with a
// reason, and the readers build on that.
const std::string kDeepArray = std::string(70000, '[') + std::string(70000, ']');
const std::string kDeepObject = [] {
    std::string s;
    for (int i = 0; i < 70000; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(70000, '}');
    return s;
}();

TEST(JsonDepth, TheHelperCountsOnlyRealNestingAndRefusesTooDeep) {
    // Object, array, object make 3; brackets inside strings do not count, even after an escaped
    // quote.
    EXPECT_EQ(gf::json_nesting_depth(R"({"a": [1, {"b": "[[[[{{{{"}], "c": "\"]]"})"), 3);
    const std::string at_limit = std::string(gf::MAX_JSON_DEPTH, '[') + std::string(gf::MAX_JSON_DEPTH, ']');
    EXPECT_FALSE(gf::parse_json(at_limit).is_discarded());
    // The last text wraps the limit once more, so it is 129 levels deep.
    for (const std::string& text : {kDeepArray, kDeepObject, "[" + at_limit + "]"}) {
        std::string why;
        EXPECT_TRUE(gf::parse_json(text, &why).is_discarded());
        EXPECT_NE(why.find("nested deeper than 128"), std::string::npos) << why;
    }
    // Shallow but cut off: ordinary syntax errors give a reason too.
    std::string why;
    EXPECT_TRUE(gf::parse_json("{\"cut\": [1, 2", &why).is_discarded());
    EXPECT_FALSE(why.empty());
}

TEST(JsonDepth, SaveRecordsAndShopItemsRefuseDeepText) {
    for (const std::string& text : {kDeepArray, kDeepObject, "{\"money\": " + kDeepArray + "}"}) {
        EXPECT_TRUE(game::SaveRecord::parse(text).is_discarded());
        // One deep text fails the whole list, though the first is fine.
        EXPECT_FALSE(game::SaveRecord::all_parse({"{\"a\": 1}", text}));
    }
    std::vector<std::string> log;
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    game::ShopCatalogue c = game::ShopCatalogueFile::parse("{\"lights\": " + kDeepArray + "}");
    gf::set_log_sink(std::move(old));
    EXPECT_FALSE(c.lights.empty());  // the free defaults
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("nested deeper"), std::string::npos) << log[0];
}

}  // namespace
