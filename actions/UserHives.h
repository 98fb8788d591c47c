// Every other user's hive for the run of /allusers: gathered from the
// profiles (UserProfiles.h) and held open while the object lives. A hive
// its user has loaded (logged on, or a service running as that account)
// is used as it is, below HKEY_USERS\<id>; any other is loaded from its
// file under a temporary name of ours below HKEY_USERS, with the backup
// and restore privileges enabled for as long as it stays loaded, and
// unloaded again when the object goes, whatever ended the run. While it
// lives, each hive's root counts for the guards as HKEY_CURRENT_USER
// (RootKeyOf), so every decision is the one made for the running user's
// own hive; reports and the undo file name its keys as HKEY_USERS\<id>\...,
// the name under which they can be found and imported again.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/UserProfiles.h"

namespace ovrin {

class HivePrivileges;

struct UserHive {
    UserProfile profile;
    std::string keyName;      // below HKEY_USERS for this run
    bool loadedHere = false;  // loaded by this run from the profile's file
    HKEY root = nullptr;      // HKEY_USERS\keyName, open while the run goes

    // "HKEY_USERS\S-1-5-21-...": the hive as its user's session names it.
    std::string Text() const;
    // "DOMAIN\bob (S-1-5-21-...), profile C:\Users\bob" for the log.
    std::string Describe() const;
};

// A profile whose hive could not be reached: the file is missing, held
// by another program, damaged, or the privileges are not held.
struct MissedHive {
    UserProfile profile;
    LONG error = 0;
    std::string Describe() const;
};

// A hive loaded here that could not be unloaded again.
struct StuckHive {
    UserProfile profile;
    std::string keyName;
    LONG error = 0;
};

class UserHives {
public:
    UserHives();
    ~UserHives();
    UserHives(const UserHives&) = delete;
    UserHives& operator=(const UserHives&) = delete;

    const std::vector<UserHive>& Reached() const { return reached_; }
    const std::vector<MissedHive>& Missed() const { return missed_; }

    // Closes every hive, unloads those loaded here and puts the privileges
    // back; the hives are no longer reached. Once; the destructor calls it
    // when nobody did. Returns the hives that stayed loaded.
    std::vector<StuckHive> Release();

private:
    void Reach(const UserProfile& profile);

    std::unique_ptr<HivePrivileges> privileges_;  // while a hive loaded here stays
    std::vector<UserHive> reached_;
    std::vector<MissedHive> missed_;
    bool released_ = false;
};

// Hears where the commands under HKEY_CURRENT_USER go beside the running
// user's own hive: the log names each hive a change reaches, and the
// account of a run names what stays in each.
class HiveListener {
public:
    virtual ~HiveListener() = default;
    // A command that changes the registry goes on in `hive` now.
    virtual void Entering(const UserHive& hive) = 0;
    // An item that stays in another user's hive, as the account names one.
    virtual void Remains(const std::string& item) = 0;
};

// Null: nobody hears. Returns the previous one.
HiveListener* SetHiveListener(HiveListener* listener);
HiveListener* CurrentHiveListener();

// The hives of the UserHives that lives, in order; none without one.
const std::vector<UserHive>& OtherUserHives();

// The profiles whose hive the UserHives that lives could not reach.
const std::vector<MissedHive>& MissedUserHives();

// The hive whose root is `handle`, or null.
const UserHive* HiveOfRoot(HKEY handle);

}  // namespace ovrin
