// The NT family's account and token calls that the hives of other users
// and the log's word on the run's rights need, looked up by name: Windows 95's advapi32 lacks some of them, and
// a program that imports a missing entry does not start there at all.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

// Whether the run has an administrator's rights, for the head of the log
// (a run without them leaves what only an administrator may remove):
// "yes", "no", "unknown (error N)" on the NT family, where the process's
// token is asked whether the Administrators group is enabled in it;
// "does not apply (95 family)" where every user may change everything.
std::string AdministratorRightsText();

// The running account's SID as text ("S-1-5-21-..."): the name of its
// hive below HKEY_USERS on the NT family. Empty when the system does not
// tell it (the 95 family).
std::string RunningAccountSid();

// The account name ("DOMAIN\\name") of a binary SID as ProfileList keeps
// it; empty when the system does not know the account.
std::string AccountNameOfSid(const std::vector<BYTE>& sid);

// Enables the privileges that loading and unloading a hive ask for (backup
// and restore) on the process token while it lives, and puts them back as
// they were when it goes. Where the token cannot be changed (the 95
// family, no such privilege), it changes nothing: the loads then fail
// with their own error.
class HivePrivileges {
public:
    HivePrivileges();
    ~HivePrivileges();
    HivePrivileges(const HivePrivileges&) = delete;
    HivePrivileges& operator=(const HivePrivileges&) = delete;

private:
    HANDLE token_ = nullptr;
    // The privileges' state before, as AdjustTokenPrivileges gave it back.
    struct Previous {
        DWORD count;
        LUID_AND_ATTRIBUTES entries[2];
    } previous_{};
    bool changed_ = false;
};

}  // namespace ovrin
