// What cleanscript's exit code tells a build script or an editor.
#pragma once

namespace ovrin::cleanscript {

constexpr int kExitOk = 0;
constexpr int kExitScriptErrors = 1;  // check found errors
constexpr int kExitUsage = 2;         // bad arguments, or a file that cannot be read or written

}  // namespace ovrin::cleanscript
