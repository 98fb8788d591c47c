// /allusers for one start of the tool: every other user's hive is reached
// before the start-up probes and let go after the run, on every way the
// run ends, and the log says which hives were reached, which change went
// to which hive, and which hive could not be reached. Without the switch
// it does nothing at all: no privilege is touched, no hive loaded.
#pragma once

#include <memory>

#include "actions/UserHives.h"
#include "script/CleanupScript.h"
#include "script/RunRemains.h"

namespace ovrin {

class EveryUserRun : public HiveListener {
public:
    explicit EveryUserRun(bool allUsers);
    ~EveryUserRun() override;
    EveryUserRun(const EveryUserRun&) = delete;
    EveryUserRun& operator=(const EveryUserRun&) = delete;

    // Lets the hives go and logs it; once (the destructor calls it too).
    void End();

    // An unattended start's code, told what it cannot know: a code 0 that
    // comes before the account of a run (no trace found, or /detect found
    // none) has not looked into the hives that could not be loaded, so it
    // becomes 1603, or for /detect 1 (a trace may be there). Every other
    // code stays; the account of a run counts those hives itself.
    int Answer(int code, bool detect);

    void Entering(const UserHive& hive) override;
    void Remains(const std::string& item) override;

private:
    std::unique_ptr<UserHives> hives_;
    std::size_t missed_ = 0;
    HiveListener* previous_ = nullptr;
};

// The account of a finished run (CleanupScript::ListRemains), with what
// stays in every other user's hive and each hive that could not be
// reached, which may hold anything: the run cannot say it is done.
void ListRemainsOfEveryUser(CleanupScript& script, RunRemains& remains);

}  // namespace ovrin
