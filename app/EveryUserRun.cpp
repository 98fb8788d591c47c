#include "app/EveryUserRun.h"

#include "app/ExitCodes.h"
#include "app/RunLog.h"

namespace ovrin {

namespace {

const char kPrefix[] = "All users: the hive of ";

std::string MissedText(const MissedHive& missed) { return "the hive of " + missed.Describe(); }

// Hears the account of the run alone, so the items land in it.
class RemainsCollector : public HiveListener {
public:
    explicit RemainsCollector(RunRemains& remains) : remains_(remains) {}
    void Entering(const UserHive&) override {}
    void Remains(const std::string& item) override { remains_.Add(item); }

private:
    RunRemains& remains_;
};

}  // namespace

EveryUserRun::EveryUserRun(bool allUsers) {
    if (!allUsers) return;
    hives_.reset(new UserHives());
    previous_ = SetHiveListener(this);
    for (const UserHive& hive : hives_->Reached()) {
        LogLine(kPrefix + hive.Describe() +
                (hive.loadedHere ? ": loaded from " + hive.profile.hiveFile : ": in use, reached as it is"));
    }
    for (const MissedHive& missed : hives_->Missed()) LogLine(kPrefix + missed.Describe());
    if (hives_->Reached().empty() && hives_->Missed().empty()) LogLine("All users: no other user's profile");
    missed_ = hives_->Missed().size();
}

EveryUserRun::~EveryUserRun() { End(); }

void EveryUserRun::End() {
    if (!hives_) return;
    SetHiveListener(previous_);
    std::vector<UserHive> loaded;
    for (const UserHive& hive : hives_->Reached()) {
        if (hive.loadedHere) loaded.push_back(hive);
    }
    const std::vector<StuckHive> stuck = hives_->Release();
    for (const UserHive& hive : loaded) {
        std::string line = kPrefix + hive.Describe() + ": unloaded";
        for (const StuckHive& left : stuck) {
            if (left.keyName == hive.keyName) {
                line = kPrefix + hive.Describe() + ": could not be unloaded, error " + std::to_string(left.error) +
                       "; it stays loaded as HKEY_USERS\\" + left.keyName + " until the restart";
            }
        }
        LogLine(line);
    }
    hives_.reset();
}

int EveryUserRun::Answer(int code, bool detect) {
    if (code != exitcode::kFinished || missed_ == 0) return code;
    LogLine("All users: " + std::to_string(missed_) +
            (missed_ == 1 ? " hive could not be loaded and was" : " hives could not be loaded and were") +
            " not looked at" +
            (detect ? ": a trace may be there." : ": the run cannot say that nothing remains."));
    return detect ? exitcode::kTraceFound : exitcode::kIncomplete;
}

void EveryUserRun::Entering(const UserHive& hive) { LogLine("    in the hive of " + hive.Describe()); }

void EveryUserRun::Remains(const std::string&) {}

void ListRemainsOfEveryUser(CleanupScript& script, RunRemains& remains) {
    RemainsCollector collector(remains);
    HiveListener* previous = SetHiveListener(&collector);
    script.ListRemains(remains);
    SetHiveListener(previous);
    for (const MissedHive& missed : MissedUserHives()) remains.Add(MissedText(missed));
}

}  // namespace ovrin
