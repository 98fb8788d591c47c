#include "tools/cleanscript/Commands.h"

#include "script/ScriptCodec.h"
#include "tools/cleanscript/ExitCodes.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/ScriptBytes.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript {

namespace {

int Fail(std::ostream& err, const std::string& text, int code) {
    err << "cleanscript: " << text << '\n';
    return code;
}

int UsageError(std::ostream& err, const std::string& text) {
    err << "cleanscript: " << text << "\nTry 'cleanscript --help'.\n";
    return kExitUsage;
}

bool Read(const std::string& path, std::string& bytes, std::ostream& err) {
    std::string error;
    if (ReadFileBytes(path, bytes, error)) return true;
    Fail(err, error, kExitUsage);
    return false;
}

int Write(const std::string& path, const std::string& bytes, std::ostream& err) {
    std::string error;
    if (WriteFileBytes(path, bytes, error)) return kExitOk;
    return Fail(err, error, kExitUsage);
}

int RunPlanArgs(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    std::string folder;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--install-folder") {
            if (i + 1 == args.size()) return UsageError(err, "--install-folder needs a folder");
            folder = args[++i];
            if (folder.empty()) return UsageError(err, "--install-folder needs a folder");
        } else if (file.empty() && (args[i].empty() || args[i][0] != '-')) {
            file = args[i];
        } else {
            return UsageError(err, "plan: unexpected argument '" + args[i] + "'");
        }
    }
    if (file.empty()) return UsageError(err, "plan needs a script file");
    return RunPlan(file, folder, out, err);
}

}  // namespace

const char kUsageText[] =
    "Usage: cleanscript COMMAND ARGUMENTS\n"
    "Helps to write cleanup scripts (OvrinCleanTool.cfg) for the Ovrin Cleanup Tool.\n"
    "\n"
    "  encode IN OUT    write the scrambled form of the script IN to OUT\n"
    "  decode IN OUT    write the text of the script IN to OUT (a plain IN is copied)\n"
    "  check FILE       read FILE as the tool does and report, as FILE:LINE: error|warning:\n"
    "                   text, what will likely not do what was meant, then a summary\n"
    "  plan FILE [--install-folder DIR]\n"
    "                   (Windows) a dry run on this machine: which products the tool\n"
    "                   would offer and what removing each would remove; changes nothing\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 success, 1 check found errors, 2 wrong arguments or a file error.\n";

int RunEncode(const std::string& in, const std::string& out, std::ostream& err) {
    std::string text;
    if (!Read(in, text, err)) return kExitUsage;
    if (StartsScrambled(text)) {
        err << "cleanscript: warning: '" << in << "' begins with a byte that is not printable; "
            << "it is scrambled once more\n";
    }
    return Write(out, EncodeScriptBytes(text, DrawScrambleSeed()), err);
}

int RunDecode(const std::string& in, const std::string& out, std::ostream& err) {
    std::string file;
    if (!Read(in, file, err)) return kExitUsage;
    return Write(out, DecodeScriptBytes(file), err);
}

int RunCheck(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (!Read(file, bytes, err)) return kExitUsage;
    const CheckResult result = CheckScript(bytes);
    WriteCheckReport(file, result, out);
    return result.errors > 0 ? kExitScriptErrors : kExitOk;
}

int RunCleanscript(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "/?") {
        out << kUsageText;
        return kExitOk;
    }
    if (command == "encode" || command == "decode") {
        if (args.size() != 3) return UsageError(err, command + " needs two files: IN OUT");
        return command == "encode" ? RunEncode(args[1], args[2], err) : RunDecode(args[1], args[2], err);
    }
    if (command == "check") {
        if (args.size() != 2) return UsageError(err, "check needs one file");
        return RunCheck(args[1], out, err);
    }
    if (command == "plan") return RunPlanArgs(args, out, err);
    return UsageError(err, "unknown command '" + command + "'");
}

}  // namespace ovrin::cleanscript
