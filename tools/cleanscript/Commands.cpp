/*
 * Turns a cleanscript command line into work and an exit code. RunCleanscript picks the command
 * from args[0]; plan, snapshot and draft go through parsers of their own, because their options
 * may stand in any order, while encode, decode and check only count their arguments. File access
 * goes through two helpers that print the failure themselves, so a caller only hands the code on.
 * Results go to `out` and complaints to `err`, which keeps a draft or a report clean when it is
 * redirected. Nothing is kept between calls.
 */
#include "tools/cleanscript/Commands.h"

#include <utility>

#include "script/ScriptCodec.h"
#include "tools/cleanscript/DraftCheck.h"
#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/ExitCodes.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/ScriptBytes.h"
#include "tools/cleanscript/ScriptCheck.h"
#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript {

namespace {

// Hands `code` back so that a caller can report and return in one statement.
int Fail(std::ostream& err, const std::string& text, int code) {
    err << "cleanscript: " << text << '\n';
    return code;
}

int UsageError(std::ostream& err, const std::string& text) {
    err << "cleanscript: " << text << "\nTry 'cleanscript --help'.\n";
    return kExitUsage;
}

// On false the message is already printed, so callers return kExitUsage without adding one of
// their own.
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
    // Starts at 1, since args[0] is the command's own name.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--install-folder") {
            if (i + 1 == args.size()) return UsageError(err, "--install-folder needs a folder");
            // Stepping `i` here consumes the value, so the next turn of the loop does not take it
            // for the script file.
            folder = args[++i];
            if (folder.empty()) return UsageError(err, "--install-folder needs a folder");
        } else if (file.empty() && (args[i].empty() || args[i][0] != '-')) {
            // An empty argument lands here too and leaves `file` empty: `plan ""` ends in "needs a
            // script file" below, not in "unexpected argument".
            file = args[i];
        } else {
            return UsageError(err, "plan: unexpected argument '" + args[i] + "'");
        }
    }
    if (file.empty()) return UsageError(err, "plan needs a script file");
    return RunPlan(file, folder, out, err);
}

int RunSnapshotArgs(const std::vector<std::string>& args, std::ostream& err) {
    std::string file;
    std::vector<std::string> roots;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--root") {
            if (i + 1 == args.size() || args[i + 1].empty()) return UsageError(err, "--root needs a folder or key");
            // --root may be repeated; the roots keep the order in which they were given.
            roots.push_back(args[++i]);
        } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            return UsageError(err, "snapshot: unexpected argument '" + args[i] + "'");
        }
    }
    if (file.empty()) return UsageError(err, "snapshot needs the file to write");
    Snapshot snapshot;
    std::string error;
    // OUT is written only once the snapshot has succeeded, so a failed one leaves an older file of
    // that name as it was.
    if (!TakeSnapshot(roots, snapshot, error)) return Fail(err, error, kExitUsage);
    return Write(file, WriteSnapshotText(snapshot), err);
}

bool ReadSnapshot(const std::string& path, Snapshot& snapshot, std::ostream& err) {
    std::string text;
    if (!Read(path, text, err)) return false;
    std::string error;
    if (ReadSnapshotText(text, snapshot, error)) return true;
    // The parser sees only text, so the path is added here to tell which of the two snapshots is
    // malformed.
    Fail(err, "'" + path + "': " + error, kExitUsage);
    return false;
}

// The files a snapshot names are this machine's only where the machine is
// Windows; elsewhere the draft goes without what it reads from them.
FileReader MachineFiles() {
#ifdef _WIN32
    // The reason for a failed read is dropped: the draft learns only that the file could not be
    // read.
    return [](const std::string& path, std::string& bytes) {
        std::string error;
        return ReadFileBytes(path, bytes, error);
    };
#else
    return FileReader();
#endif
}

int RunDraftArgs(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    DraftOptions options;
    // Ties an option's name to the field it fills, so an option with a value needs just one more
    // row in the table below.
    struct Option {
        const char* name;
        std::string* value;
    };
    const Option withValue[] = {
        {"--product", &options.product}, {"--install-folder", &options.installFolder}, {"--shared", &options.shared}};
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool known = false;
        for (const Option& option : withValue) {
            if (args[i] != option.name) continue;
            if (i + 1 == args.size()) return UsageError(err, std::string(option.name) + " needs a value");
            *option.value = args[++i];
            known = true;
        }
        if (known) continue;
        if (args[i] == "--keep-noise") {
            options.keepNoise = true;
        } else if (files.size() < 2 && !args[i].empty() && args[i][0] != '-') {
            // The order counts: the first file is BEFORE, the second AFTER. A third fails the size
            // test and is reported as unexpected, so the check after the loop is left with too few
            // files.
            files.push_back(args[i]);
        } else {
            return UsageError(err, "draft: unexpected argument '" + args[i] + "'");
        }
    }
    if (files.size() != 2) return UsageError(err, "draft needs two snapshots: BEFORE AFTER");
    if (options.product.empty()) return UsageError(err, "draft needs --product NAME");
    // Both names are tried before a snapshot is read, so a bad one fails at once. The result is
    // the reason for the refusal, empty when the name will do.
    std::string refusal = RefuseSectionName(options.product, false);
    if (!refusal.empty()) return UsageError(err, "--product '" + options.product + "' cannot name a section: " + refusal);
    // An empty --shared counts as not given and is not checked, whereas an empty --product was
    // refused above.
    refusal = options.shared.empty() ? std::string() : RefuseSectionName(options.shared, true);
    if (!refusal.empty()) return UsageError(err, "--shared '" + options.shared + "' cannot name a section: " + refusal);
    std::string section;
    {
        // The inner block frees both snapshots before PassCheck runs, because its model of the
        // script takes a multiple of the script's size and would otherwise come on top of them.
        Snapshot before;
        Snapshot after;
        // If BEFORE fails, AFTER is not read, so one message is printed rather than two.
        if (!ReadSnapshot(files[0], before, err) || !ReadSnapshot(files[1], after, err)) return kExitUsage;
        section = DraftUnchecked(before, after, options, MachineFiles());
    }
    // Moved, not copied, so that the unchecked text of a large draft is not held twice. Commands
    // the check objects to come back as comments, and the exit status is still success.
    out << PassCheck(std::move(section));
    return kExitOk;
}

}  // namespace

// The extern declaration in Commands.h gives this const array external linkage; without it the
// name would be local to this source. The options listed must be kept in step with the parsers
// above, and the exit statuses with ExitCodes.h.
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
    "  snapshot OUT [--root PATH ...]\n"
    "                   (Windows) record this machine's files, folders, keys and values\n"
    "                   where installers write (docs/snapshot-format.md) in OUT;\n"
    "                   --root adds a folder, or a key written from its root's name\n"
    "  draft BEFORE AFTER --product NAME [--install-folder DIR] [--shared NAME]\n"
    "        [--keep-noise]\n"
    "                   print a script section that removes what the snapshot AFTER\n"
    "                   holds and BEFORE did not; what it cannot undo safely, as comments\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 success, 1 check found errors, 2 wrong arguments or a file error.\n";

int RunEncode(const std::string& in, const std::string& out, std::ostream& err) {
    std::string text;
    if (!Read(in, text, err)) return kExitUsage;
    // Only a warning: the file is still encoded and the exit status does not show it.
    if (StartsScrambled(text)) {
        err << "cleanscript: warning: '" << in << "' begins with a byte that is not printable; "
            << "it is scrambled once more\n";
    }
    return Write(out, EncodeScriptBytes(text, DrawScrambleSeed()), err);
}

int RunDecode(const std::string& in, const std::string& out, std::ostream& err) {
    std::string file;
    if (!Read(in, file, err)) return kExitUsage;
    // No test for a plain IN is made here; telling the two forms apart is left to
    // DecodeScriptBytes.
    return Write(out, DecodeScriptBytes(file), err);
}

int RunCheck(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (!Read(file, bytes, err)) return kExitUsage;
    const CheckResult result = CheckScript(bytes);
    WriteCheckReport(file, result, out);
    // Warnings alone do not fail the command: five warnings and no error give kExitOk, a single
    // error gives kExitScriptErrors. The report is written in both cases.
    return result.errors > 0 ? kExitScriptErrors : kExitOk;
}

int RunCleanscript(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "no command given");
    const std::string& command = args[0];
    // Help is recognised only as the first argument, and goes to `out` with success because it was
    // asked for; a usage error goes to `err`.
    if (command == "--help" || command == "-h" || command == "/?") {
        out << kUsageText;
        return kExitOk;
    }
    if (command == "encode" || command == "decode") {
        // The count includes the command itself: three means the command, IN and OUT.
        if (args.size() != 3) return UsageError(err, command + " needs two files: IN OUT");
        return command == "encode" ? RunEncode(args[1], args[2], err) : RunDecode(args[1], args[2], err);
    }
    if (command == "check") {
        if (args.size() != 2) return UsageError(err, "check needs one file");
        return RunCheck(args[1], out, err);
    }
    if (command == "plan") return RunPlanArgs(args, out, err);
    if (command == "snapshot") return RunSnapshotArgs(args, err);
    if (command == "draft") return RunDraftArgs(args, out, err);
    return UsageError(err, "unknown command '" + command + "'");
}

}  // namespace ovrin::cleanscript
