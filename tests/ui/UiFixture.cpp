/*
 * Gives each window test a machine state of its own and takes it away afterwards. SetUp makes an
 * empty root folder, the Make methods, WriteScript and SetCandidate fill it and
 * HKEY_LOCAL_MACHINE, and TearDown undoes this. Registry writes are noted in `candidates_` and
 * `madeTestKey_` before they happen, because TearDown removes only the keys noted there. The free
 * function FindMainDialog serves tests with and without the fixture.
 */
#include "tests/ui/UiFixture.h"

#include <shellapi.h>

#include <fstream>

namespace uitest {

const char kMainTitle[] = "Ovrin Cleanup Tool";
const char kAppTitle[] = "OvrinCleanTool";

namespace {

const char kSharedKey[] = "SOFTWARE\\Ovrin\\Shared";
const char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char kTestKey[] = "SOFTWARE\\OvrinUiTest";
// Indexed by Candidate, so the order must match the enum: Pakrit is 2 and finds "Pakrit.EXE". Slot
// 0 stays blank because OutputPath is a named value under kSharedKey, not an App Paths key.
const char* const kAppPathNames[] = {"",           "Velmora.EXE", "Pakrit.EXE", "Drubel.exe",
                                     "Kolmet.exe", "Vimara.exe",  "Sarnix.exe", "Tavik.exe"};

void SetString(const std::string& key, const char* name, const std::string& value) {
    HKEY handle = nullptr;
    // A failed assertion leaves only this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &handle, nullptr));
    // The size of a REG_SZ value counts the terminating null, so "abc" is written as 4 bytes. A
    // null `name` sets the key's default value.
    RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

void DeleteTree(const std::string& folder) {
    // pFrom is a list of paths ended by an extra null: this one ends the path, and the one c_str()
    // adds ends the list.
    std::string from = folder + '\0';
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    // The result is ignored, so a folder that does not exist is no failure.
    SHFileOperationA(&operation);
}

}  // namespace

void UiTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would split the folder name:
    // "AreTriedInTheirOrder/NoCandidateAccepted" becomes
    // "AreTriedInTheirOrder-NoCandidateAccepted".
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '-';
    }
    CreateDirectoryA("C:\\ovrin-ui", nullptr);
    root_ = "C:\\ovrin-ui\\" + name;
    // Clears what an interrupted earlier run left behind; CreateDirectoryA fails on a folder that
    // exists.
    DeleteTree(root_);
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    MakeFolder("work");
}

void UiTest::TearDown() {
    for (Candidate candidate : candidates_) {
        if (candidate == OutputPath) {
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedKey, 0, KEY_ALL_ACCESS, &key) == 0) {
                RegDeleteValueA(key, "OutputPath");
                RegCloseKey(key);
            }
            // RegDeleteKeyA refuses a key that has subkeys, so the inner key goes first, and the
            // outer one stays if it holds others.
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSharedKey);
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ovrin");
        } else {
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + kAppPathNames[candidate]).c_str());
        }
    }
    candidates_.clear();
    if (madeTestKey_) RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTestKey);
    madeTestKey_ = false;
    DeleteTree(root_);
}

std::string UiTest::MakeFolder(const std::string& relative) const {
    std::string path = root_;
    size_t start = 0;
    // CreateDirectoryA makes one level at a time, so "inst\Tavik" takes two rounds. Levels that
    // already exist just fail and are passed over.
    while (start < relative.size()) {
        size_t end = relative.find('\\', start);
        if (end == std::string::npos) end = relative.size();
        path += "\\" + relative.substr(start, end - start);
        CreateDirectoryA(path.c_str(), nullptr);
        start = end + 1;
    }
    return path;
}

std::string UiTest::MakeFile(const std::string& relative, const std::string& content) const {
    size_t slash = relative.find_last_of('\\');
    if (slash != std::string::npos) MakeFolder(relative.substr(0, slash));
    std::string path = root_ + "\\" + relative;
    // The temporary stream closes at the end of this statement, so the file is complete on return;
    // binary mode keeps "\n" as one byte.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void UiTest::WriteScript(const std::string& text) const { MakeFile("work\\OvrinCleanTool.cfg", text); }

void UiTest::SetCandidate(Candidate candidate, const std::string& value) {
    candidates_.push_back(candidate);
    if (candidate == OutputPath) {
        SetString(kSharedKey, "OutputPath", value);
    } else {
        SetString(std::string(kAppPaths) + kAppPathNames[candidate], nullptr, value);
    }
}

// The returned path leaves out the root key, ready to follow "HKEY_LOCAL_MACHINE " in a script
// line.
std::string UiTest::MakeRegistryKey(const std::string& name) {
    madeTestKey_ = true;
    std::string path = std::string(kTestKey) + "\\" + name;
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    if (key != nullptr) RegCloseKey(key);
    return path;
}

// The candidates' keys lie outside kTestKey and are not part of the snapshot.
ovrin::test::Snapshot UiTest::Machine() const {
    ovrin::test::Snapshot out;
    ovrin::test::SnapshotFiles(root_, out);
    ovrin::test::SnapshotRegistry(HKEY_LOCAL_MACHINE, kTestKey, "HKLM", out);
    return out;
}

// Names that differ only in replaced characters become equal: "a-b" and "a b" both give "a_b".
std::string RowName::TestName(const std::string& text) {
    std::string name = text;
    for (char& c : name) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) c = '_';
    }
    return name;
}

MainDialog UiTest::WaitForMainDialog(const robot::ToolProcess& tool) { return FindMainDialog(tool.Id()); }

MainDialog FindMainDialog(DWORD pid) {
    MainDialog dialog;
    // Message boxes share the class "#32770", so the title is what picks out the main dialog.
    dialog.hwnd = robot::WaitForWindow(pid, "#32770", kMainTitle);
    if (dialog.hwnd == nullptr) return dialog;
    dialog.list = robot::Control(dialog.hwnd, 1052);
    dialog.manualFind = robot::Control(dialog.hwnd, 1021);
    dialog.clean = robot::Control(dialog.hwnd, 1022);
    dialog.cleanAll = robot::Control(dialog.hwnd, 1057);
    dialog.exit = robot::Control(dialog.hwnd, IDCANCEL);
    dialog.pathText = robot::Control(dialog.hwnd, 1023);
    return dialog;
}

void UiTest::Exit(robot::ToolProcess& tool, const MainDialog& dialog, DWORD exitCode) {
    robot::PostClick(dialog.exit);
    EXPECT_EQ(exitCode, tool.WaitForExit());
}

}  // namespace uitest
