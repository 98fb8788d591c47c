#include "app/ExitCodes.h"

#include <atomic>

namespace ovrin::exitcode {

namespace {
// Written by the worker, read by the user-interface thread after the main
// dialog has ended.
std::atomic<int> g_code{kNoRun};
}  // namespace

void Set(int code) { g_code = code; }
int Get() { return g_code; }

}  // namespace ovrin::exitcode
