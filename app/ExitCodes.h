// The tool's exit code, from the last run, in the convention deployment
// tools read for installers. The worker sets it; WinMain returns it once
// the main dialog has ended.
#pragma once

namespace exitcode {

const int kNoRun = 0;            // the tool ended with no run started
const int kScriptMissing = 2;    // no script in the working directory
const int kRestartNeeded = 3010; // the run left nothing unscheduled
const int kDeclined = 1602;      // No to the confirmation or to message 105
const int kIncomplete = 1603;    // something remains that nothing will remove

void Set(int code);
int Get();

}  // namespace exitcode
