// Helpers shared by the Wine tests: scratch folders, files, registry values,
// privileges and child processes.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin::test {

// The folder that holds wine_tests.exe and the fixture programs.
std::string BinFolder();

// A new, empty folder under C:\ovrin-tests, removed with everything in it
// when the object goes; `name` keeps suites apart.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Makes the working directory `folder` for the object's lifetime.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& folder);
    ~WorkingDirectory();

private:
    std::string previous_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
// Writes `text` scrambled to `path`, through the tool's own encoding
// direction (a plain copy beside it is made and removed on the way).
void WriteScrambled(const std::string& path, const std::string& text);
std::string ReadBytes(const std::string& path);
bool PathExists(const std::string& path);

// A REG_SZ value `name` of the key `path` below `root`, the key made when
// it is not there; a failure to make it fails the test.
void SetText(HKEY root, const std::string& path, const char* name, const std::string& text);

// Turns the privilege `name` (SE_BACKUP_NAME, say) on or off in this
// process's token.
void SetPrivilege(const char* name, bool on);

// Removes a tree with plain API calls, attributes cleared, names the code
// page cannot spell included; for clean-up only.
void RemoveTree(const std::string& path);

// Starts `commandLine`; returns the process handle (caller closes) or null.
HANDLE StartProcess(const std::string& commandLine);

// Waits for a file to appear, up to `milliseconds`.
bool WaitForFile(const std::string& path, int milliseconds);

}  // namespace ovrin::test
