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
    CopiedServer() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        const std::string unique = std::to_string(GetCurrentProcessId());
        folder_ = std::string(temp) + "Ovrin Unreg " + unique;
        fileName_ = "com server " + unique + ".dll";
        CreateDirectoryA(folder_.c_str(), nullptr);
        CopyFileA(test::FixturePath("ovrin_com_server.dll").c_str(), Path().c_str(), FALSE);
    }
    ~CopiedServer() {
        DeleteRegKeyTree(HKEY_CURRENT_USER, RegistrationKey());
        // Refused while other servers' keys are still in it.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\OvrinTest\\ComServer");
        DeleteFileA(Path().c_str());
        RemoveDirectoryA(folder_.c_str());
    }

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

}  // namespace
}  // namespace ovrin
