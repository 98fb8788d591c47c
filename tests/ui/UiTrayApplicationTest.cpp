// Before the sections run, the cleaning run asks the Pakrit tray
// application (or, failing that, the Z'e DUrE one) to remove its icon and
// to quit.
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"

#include <memory>

namespace uitest {
namespace {

class UiTrayApplication : public UiTest {};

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

TEST_F(UiTrayApplication, ClosesPakritOrElseZedure) {
    for (const TrayCase& row : kTrayCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const std::string key = MakeRegistryKey("Tray");
        WriteScript("-Base\nX\n-Product\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
        std::unique_ptr<TrayApplication> pakrit, zedure;
        if (row.pakrit) pakrit.reset(new TrayApplication("Pakrit", Root() + "\\pakrit.log"));
        if (row.zedure) zedure.reset(new TrayApplication("Z'e DUrE", Root() + "\\zedure.log"));
        if (pakrit) ASSERT_TRUE(pakrit->Ready());
        if (zedure) ASSERT_TRUE(zedure->Ready());

        robot::ToolProcess tool(WorkFolder());
        MainDialog dialog = WaitForMainDialog(tool);
        ASSERT_NE(nullptr, dialog.hwnd);
        robot::Click(dialog.cleanAll);
        robot::PostClick(dialog.clean);
        HWND progress = WaitForProgressWindow(tool.Id());
        robot::MessageBoxSeen warning = robot::WaitForMessageBox(tool.Id());
        ASSERT_EQ(kNoInstallFolder, warning.text);
        robot::Answer(warning, IDYES);
        robot::Answer(robot::WaitForMessageBox(tool.Id()), IDYES);

        // The tray application is dealt with before the sections run, so
        // by message 107 its messages have arrived.
        robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
        EXPECT_EQ(kDone, done.text);
        if (pakrit) EXPECT_EQ(kClosed, pakrit->Records(true));
        if (zedure) EXPECT_EQ(row.zedureClosed ? kClosed : kUntouched, zedure->Records(row.zedureClosed));
        robot::Answer(done, IDOK);
        EXPECT_TRUE(robot::WaitUntilGone(progress));
        EXPECT_EQ(DWORD{exitcode::kFinished}, tool.WaitForExit());
    }
}

}  // namespace
}  // namespace uitest
