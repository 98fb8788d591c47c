// The commands of cleanscript, callable without a process so tests can
// drive them. `args` excludes the program name; the result is the exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ovrin::cleanscript {

int RunCleanscript(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int RunEncode(const std::string& in, const std::string& out, std::ostream& err);
int RunDecode(const std::string& in, const std::string& out, std::ostream& err);
int RunCheck(const std::string& file, std::ostream& out, std::ostream& err);

// Windows only; elsewhere it reports that it needs Windows.
int RunPlan(const std::string& file, const std::string& installFolder, std::ostream& out,
            std::ostream& err);

extern const char kUsageText[];

}  // namespace ovrin::cleanscript
