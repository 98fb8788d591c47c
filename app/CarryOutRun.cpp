#include "app/CarryOutRun.h"

#include <string>

#include "app/EndOfRun.h"
#include "app/ProgressBarDlg.h"
#include "app/RunAccount.h"
#include "app/RunChoiceLog.h"
#include "app/RunReport.h"
#include "app/TrayApplications.h"

namespace ovrin {

namespace {

// "Clean All" runs every section from 1, the shared ones included; else
// the ticked sections.
std::vector<int> ChosenSections(const CleanupScript& script, bool cleanAll, const std::vector<int>& ticked) {
    if (!cleanAll) return ticked;
    std::vector<int> all;
    for (int i = 1; i < script.GetSectionCount(); ++i) all.push_back(i);
    return all;
}

// With "Clean All" the bar's bound is the section count and its position
// the next section's index; otherwise the ticked sections are counted.
void RunChosenSections(CleanupScript& script, bool cleanAll, const std::vector<int>& chosen,
                       const ProgressTarget& progress, RunAccount& account) {
    std::vector<std::string> names;
    for (int section : chosen) names.push_back(script.GetSectionName(static_cast<unsigned int>(section)));
    account.Begin(std::move(names));
    const int count = cleanAll ? script.GetSectionCount() : static_cast<int>(chosen.size());
    int done = 0;
    for (int section : chosen) {
        script.RunSection(section, Execute);
        account.SectionDone();
        ++done;
        progress.Show(cleanAll ? section + 1 : done, count);
    }
}

}  // namespace

void ProgressTarget::Show(int position, int upperBound) const {
    if (dialog != nullptr) dialog->Report(window, position, upperBound);
}

int CarryOutRun(CleanupScript& script, bool cleanAll, const std::vector<int>& ticked,
                const ProgressTarget& progress, RunAccount& account, bool quiet) {
    CloseTrayApplications();
    LogSharedCounts(script);
    script.executedSections.clear();
    LeftoverCollector left;
    RunReport report(script);
    RunChosenSections(script, cleanAll, ChosenSections(script, cleanAll, ticked), progress, account);
    return EndCleaningRun(script, left.Take(), report, quiet);
}

}  // namespace ovrin
