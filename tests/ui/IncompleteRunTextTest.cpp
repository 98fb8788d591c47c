// The last message of a run that left something names ten items at most,
// and counts the rest only when there is a rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/EndOfRun.h"
#include "script/RunRemains.h"

namespace {

struct CountCase {
    const char* name;
    int items;
    const char* moreLine;  // "" when none
};

const CountCase kCountCases[] = {
    {"One", 1, ""},
    {"Ten", 10, ""},
    {"Eleven", 11, "... and 1 more.\n"},
    {"Twelve", 12, "... and 2 more.\n"},
};

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(IncompleteRunText, NamesTenItemsAndCountsOnlyARest) {
    for (const CountCase& row : kCountCases) {
        SCOPED_TRACE(row.name);
        ovrin::RunRemains remains;
        for (int i = 0; i < row.items; ++i) remains.Add("C:\\LEFT\\ITEM" + std::to_string(i));
        const std::string text = IncompleteRunText(remains);
        EXPECT_EQ(std::min(row.items, 10), Count(text, "C:\\LEFT\\ITEM")) << text;
        const bool rest = *row.moreLine != '\0';
        if (rest) EXPECT_EQ(1, Count(text, row.moreLine)) << text;
        EXPECT_EQ(rest ? 1 : 0, Count(text, " more.")) << text;
    }
}

}  // namespace
