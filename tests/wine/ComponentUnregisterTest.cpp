// UnregisterServer through Wine's real regsvr32, on a fixture COM server
// whose registration is one registry key named after its file.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "actions/ComponentActions.h"
#include "actions/RegistryActions.h"
#include "tests/wine/ComponentFixtures.h"

namespace ovrin {
namespace {

// A copy of the fixture server in a folder whose name holds a blank, so the
// command line works only when the file is quoted.
class CopiedServer {
public:
    explicit CopiedServer(const char* fixture = "ovrin_com_server.dll") {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        const std::string unique = std::to_string(GetCurrentProcessId());
        folder_ = std::string(temp) + "Ovrin Unreg " + unique;
        fileName_ = "com server " + unique + ".dll";
        CreateDirectoryA(folder_.c_str(), nullptr);
        CopyFileA(test::FixturePath(fixture).c_str(), Path().c_str(), FALSE);
    }
    ~CopiedServer() {
        DeleteRegKeyTree(HKEY_CURRENT_USER, RegistrationKey());
        // Refused while other servers' keys are still in it.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\OvrinTest\\ComServer");
        DeleteFileA(Path().c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    const std::string& Folder() const { return folder_; }
    const std::string& FileName() const { return fileName_; }
    std::string Path() const { return folder_ + "\\" + fileName_; }
    std::string RegistrationKey() const { return "Software\\OvrinTest\\ComServer\\" + fileName_; }
    bool Registered() const { return RegKeyExists(HKEY_CURRENT_USER, RegistrationKey()) == 1; }

    bool Register() const {
        HMODULE library = LoadLibraryA(Path().c_str());
        if (library == nullptr) return false;
        typedef HRESULT(__stdcall * Entry)();
        const Entry entry = reinterpret_cast<Entry>(
            reinterpret_cast<void*>(GetProcAddress(library, "DllRegisterServer")));
        const bool done = entry != nullptr && entry() == S_OK;
        FreeLibrary(library);
        return done && Registered();
    }

private:
    std::string folder_;
    std::string fileName_;
};

TEST(ComponentActionsUnregister, Regsvr32RemovesTheRegistrationBeforeReturning) {
    CopiedServer server;
    ASSERT_TRUE(server.Register());
    UnregisterServer(server.Path());
    EXPECT_FALSE(server.Registered());
}

TEST(ComponentActionsUnregister, TextWithQuoteStartsNothing) {
    CopiedServer server;
    ASSERT_TRUE(server.Register());
    // Run as it stands, this would read: regsvr32 /u /s "<server>" "x".
    UnregisterServer(server.Path() + "\" \"x");
    EXPECT_TRUE(server.Registered());
    UnregisterServer("\"" + server.Path() + "\"");
    EXPECT_TRUE(server.Registered());
}

TEST(ComponentActionsUnregister, MissingOrEmptyFileIsIgnored) {
    CopiedServer server;
    ASSERT_TRUE(server.Register());
    UnregisterServer("");
    UnregisterServer("C:\\Ovrin missing\\none.dll");
    EXPECT_TRUE(server.Registered());
}

// Names regsvr32 would look up through the search path, from the working
// directory that holds the server: none is handed to it.
TEST(ComponentActionsUnregister, OnlyAnAbsolutePlainPathIsUnregistered) {
    CopiedServer server;
    ASSERT_TRUE(server.Register());
    test::WorkingDirectory here(server.Folder());
    const std::string rooted = server.Path().substr(2);  // \...\file on the current drive
    const std::string dotted = server.Folder() + "\\..\\" +
                               server.Folder().substr(server.Folder().rfind('\\') + 1) + "\\" +
                               server.FileName();
    for (const std::string& file : {server.FileName(), ".\\" + server.FileName(), rooted, dotted,
                                    server.Folder()}) {
        UnregisterServer(file);
        EXPECT_TRUE(server.Registered()) << file;
    }
    UnregisterServer(server.Path());
    EXPECT_FALSE(server.Registered());
}

// The hanging server keeps the real regsvr32 from ending; the action comes
// back once the (here shortened) wait is over and leaves the tool running.
TEST(ComponentActionsUnregister, HangingRegsvr32IsWaitedForBoundedlyAndLeftAlone) {
    CopiedServer server("ovrin_hanging_server.dll");
    ASSERT_TRUE(server.Register());
    HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, "OvrinHangingServerEntered");
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, "OvrinHangingServerRelease");
    SetRegistrationToolWait(3000);
    UnregisterServer(server.Path());
    SetRegistrationToolWait(2 * 60 * 1000);
    // Still inside the server, so regsvr32 was neither waited out nor ended.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(entered, 0));
    EXPECT_TRUE(server.Registered());
    // Let it finish, so the copy can be removed.
    SetEvent(release);
    for (int i = 0; i < 100 && server.Registered(); ++i) Sleep(100);
    EXPECT_FALSE(server.Registered());
    CloseHandle(release);
    CloseHandle(entered);
}

}  // namespace
}  // namespace ovrin
