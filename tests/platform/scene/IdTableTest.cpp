// The table of ids a scene file's references are looked up in.
#include <gtest/gtest.h>

#include <unordered_map>

#include "platform/scene/IdTable.h"

using namespace eng::scene_detail;

namespace {

TEST(IdTable, FindsEveryIdAndKeepsTheFirstOfADuplicate) {
    IdTable table;
    EXPECT_EQ(table.Find("a"), nullptr) << "an empty table";
    std::vector<std::string> ids;
    for (int i = 0; i < 5000; ++i) {
        ids.push_back(std::string("o").append(std::to_string(i)));
        if (i % 3) ids.back() += 'm';  // a component's id
    }
    for (int i = 0; i < 5000; ++i) {
        auto [t, fresh] = table.Insert(ids[size_t(i)], Target{i, i % 3 - 1});
        ASSERT_TRUE(fresh);
        EXPECT_EQ(t->object, i);
    }
    auto [first, fresh] = table.Insert("o41m", Target{7, 7});
    EXPECT_FALSE(fresh);
    EXPECT_EQ(first->object, 41) << "a duplicate keeps the first";
    EXPECT_EQ(table.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const Target* t = table.Find(ids[size_t(i)]);
        ASSERT_NE(t, nullptr) << ids[size_t(i)];
        EXPECT_EQ(t->object, i);
        EXPECT_EQ(t->component, i % 3 - 1);
    }
    for (const char* missing : {"", "o", "o5000", "O1", "o1 "})
        EXPECT_EQ(table.Find(missing), nullptr) << missing;
}

// Suggestions take the first of equally close ids, so the names come in the order a hash map
// of the same ids has always given them.
TEST(IdTable, NamesComeInTheOrderSuggestionsHaveAlwaysUsed) {
    const std::vector<std::string> ids = {"pa", "(a", "gate", "lamp", "b", "a1", "door", "x", "pa", "zz"};
    IdTable table;
    std::unordered_map<std::string, Target> map;
    for (size_t i = 0; i < ids.size(); ++i) {
        table.Insert(ids[i], Target{int(i), -1});
        map.emplace(ids[i], Target{int(i), -1});
        std::vector<std::string> want;
        for (auto& [k, v] : map) want.push_back(k);
        EXPECT_EQ(table.Names(), want) << "after " << i + 1 << " ids";
    }
}

}  // namespace
