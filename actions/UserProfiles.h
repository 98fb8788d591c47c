// The profiles of the machine's users, as the system lists them: on the
// NT family each entry of ProfileList (named by the account's SID), on
// the 95 family each entry of its own ProfileList (named by the user
// name) where user profiles are turned on. A profile's hive is the file
// that holds its HKEY_CURRENT_USER.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

struct UserProfile {
    // The hive's name below HKEY_USERS while its user is logged on: the
    // SID on the NT family, the user name on the 95 family.
    std::string id;
    std::string userName;     // the account's name where the system tells it
    std::string profilePath;  // the profile's folder, expanded
    std::string hiveFile;     // NTUSER.DAT or USER.DAT in that folder
};

// Every profile but the running user's own (that hive is HKEY_CURRENT_USER
// already), each id and each hive file once, in the list's order. A
// profile without a folder is passed over: it has no hive to reach.
std::vector<UserProfile> OtherUserProfiles();

}  // namespace ovrin
