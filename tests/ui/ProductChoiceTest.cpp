// How /product names find their sections, on a parsed script alone: the
// upper-cased comparison SC uses, product sections only, each once, in the
// script's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProductChoice.h"
#include "script/NoActions.h"

namespace {

struct ChoiceCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<int> sections;
    std::vector<std::string> unknown;
};

// Sections: 0 Base, 1 Tavik, 2 SC_Common, 3 Sondrel, 4 TAVIK, 5 Über.
const char kScript[] = "-Base\nX\n-Tavik\nX\n-SC_Common\nX\n-Sondrel\nX\n-TAVIK\nX\n-\xDC" "ber\nX\n";

const ChoiceCase kChoiceCases[] = {
    {"None", {}, {}, {}},
    {"Exact", {"Tavik"}, {1}, {}},
    {"CaseBlindFirstOfTwo", {"tavik"}, {1}, {}},
    {"UpperCaseIsTheFirstToo", {"TAVIK"}, {1}, {}},
    {"ScriptOrderEachOnce", {"Sondrel", "tAvIk", "SONDREL"}, {1, 3}, {}},
    {"AccentedUpperCased", {"\xFC" "ber"}, {5}, {}},
    {"FirstSectionIsNoProduct", {"Base"}, {}, {"Base"}},
    {"SharedIsNoProduct", {"sc_common"}, {}, {"sc_common"}},
    {"PrefixIsNoName", {"Tav", "Tavik"}, {1}, {"Tav"}},
    {"VersionLabelIsNoPart", {"Tavik    [4.0]"}, {}, {"Tavik    [4.0]"}},
};

TEST(ProductChoice, NamesFindProductSectionsAsScFindsSharedOnes) {
    ovrin::NoActions actions;
    ovrin::CleanupScript script(actions);
    script.ParseText(kScript);
    ASSERT_EQ(6, script.GetSectionCount());
    for (const ChoiceCase& row : kChoiceCases) {
        SCOPED_TRACE(row.name);
        const ovrin::ProductChoice choice = ovrin::ChooseProducts(script, row.names);
        EXPECT_EQ(row.names.empty(), choice.all);
        EXPECT_EQ(row.sections, choice.sections);
        EXPECT_EQ(row.unknown, choice.unknown);
        EXPECT_EQ(row.unknown.empty(), choice.Known());
    }
    const std::vector<std::string> offered = {"Tavik", "Sondrel", "TAVIK", "\xDC" "ber"};
    EXPECT_EQ(offered, ovrin::OfferedProductNames(script));
    EXPECT_EQ((std::vector<int>{1, 3, 4, 5}), ovrin::ProductSections(script));
}

}  // namespace
