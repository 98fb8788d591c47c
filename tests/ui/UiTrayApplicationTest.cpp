// Before the sections run, the cleaning run asks the Pakrit tray
// application (or, failing that, the Z'e DUrE one) to remove its icon and
// to quit.
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiDialogRun.h"
#include "tests/ui/UiFixture.h"

#include <memory>

namespace uitest {
namespace {

const std::vector<std::string> kClosed = {"ready", "ZEDURETASKTRYICON 0 0", "WM_QUIT 0"};
const std::vector<std::string> kUntouched = {"ready"};

struct TrayCase {
    const char* name;
    bool pakrit;
    bool zedure;
    bool zedureClosed;  // Pakrit is closed whenever it runs
};

const TrayCase kTrayCases[] = {
    {"PakritAlone", true, false, false},
    {"ZedureAlone", false, true, true},
    {"BothOnlyPakrit", true, true, false},
    {"NeitherIsLookedFor", false, false, false},
};

class UiTrayApplication : public UiTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(UiTrayApplication, ClosesPakritOrElseZedure) {
    const TrayCase& row = GetParam();
    const std::string key = MakeRegistryKey("Tray");
    WriteScript("-Base\nX\n-Product\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
    std::unique_ptr<TrayApplication> pakrit, zedure;
    if (row.pakrit) pakrit.reset(new TrayApplication("Pakrit", Root() + "\\pakrit.log"));
    if (row.zedure) zedure.reset(new TrayApplication("Z'e DUrE", Root() + "\\zedure.log"));
    if (pakrit) ASSERT_TRUE(pakrit->Ready());
    if (zedure) ASSERT_TRUE(zedure->Ready());

    DialogRun run(WorkFolder(), CleanAllChoice());
    ASSERT_NE(nullptr, run.progress);
    ASSERT_EQ(kNoInstallFolder, run.NextBox().text);
    // The tray application is dealt with before the sections run, so
    // by message 107 its messages have arrived.
    robot::MessageBoxSeen done = run.Confirm(true);
    EXPECT_EQ(kDone, done.text);
    if (pakrit) EXPECT_EQ(kClosed, pakrit->Records(true));
    if (zedure) EXPECT_EQ(row.zedureClosed ? kClosed : kUntouched, zedure->Records(row.zedureClosed));
    robot::Answer(done, IDOK);
    EXPECT_TRUE(robot::WaitUntilGone(run.progress));
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, run.tool.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(TrayApplications, UiTrayApplication, ::testing::ValuesIn(kTrayCases), RowName());

}  // namespace
}  // namespace uitest
