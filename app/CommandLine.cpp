#include "app/CommandLine.h"

#include <windows.h>

#include <optional>

#include "actions/CheckedPath.h"
#include "actions/NtFileCalls.h"
#include "actions/WidePaths.h"
#include "app/ArgumentSplit.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// The switch's name without its '/' or '-', upper-cased; empty for an
// argument that is no switch.
std::string SwitchName(const std::string& argument) {
    // A lone '/' or '-' names nothing, so it ends up as an unknown argument.
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) return std::string();
    return UpperCopy(argument.substr(1));
}

enum class Switch { None, Quiet, Help, Log, InstallFolder, Undo, Product, AllUsers, Detect, Count };

struct SwitchEntry {
    const char* name;
    Switch which;
};

const SwitchEntry kSwitches[] = {
    {"QUIET", Switch::Quiet}, {"S", Switch::Quiet},   {"?", Switch::Help},
    {"HELP", Switch::Help},   {"LOG", Switch::Log},   {"INSTALLFOLDER", Switch::InstallFolder},
    {"UNDO", Switch::Undo},   {"PRODUCT", Switch::Product}, {"ALLUSERS", Switch::AllUsers},
    {"DETECT", Switch::Detect},
};

bool TakesValue(Switch which) {
    return which == Switch::Log || which == Switch::InstallFolder || which == Switch::Undo || which == Switch::Product;
}

Switch FindSwitch(const std::string& argument) {
    const std::string name = SwitchName(argument);
    for (const SwitchEntry& entry : kSwitches) {
        if (name == entry.name) return entry.which;
    }
    return Switch::None;
}

CommandLine Invalid(CommandLine line, const std::string& fault) {
    line.valid = false;
    // The first fault is the one reported; later ones leave the text alone.
    if (line.fault.empty()) line.fault = fault;
    return line;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    return split::SplitArguments(line, [](const std::string& text, std::size_t pos) { return NextCharAnsi(text, pos); });
}

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
    return split::SplitArguments(line, [](const std::wstring&, std::size_t pos) { return pos + 1; });
}

namespace {

// A file the code page cannot spell is opened by its wide path (OwnFile.h);
// the ANSI text only shows it.
void TakeFile(std::string& file, std::wstring& fileWide, const std::string& value, const std::wstring* wide) {
    if (wide != nullptr && !ExactAnsi(*wide)) {
        fileWide = *wide;
        file = FaithfulText(*wide);
        return;
    }
    file = value;
}

// The file actions are ANSI: a folder the code page cannot spell reaches
// them by its short path, which names the same folder.
CommandLine TakeInstallFolder(CommandLine line, const std::string& argument, const std::string& value,
                              const std::wstring* wide) {
    std::optional<std::string> reachable = value;
    if (wide != nullptr && !ExactAnsi(*wide)) {
        reachable = ReachingAnsi(*wide);
        if (!reachable) {
            if (line.fault.empty()) {
                line.faultReason = "the folder is not there, or it has no short name that the ANSI code page spells";
            }
            return Invalid(line, argument + " " + FaithfulText(*wide));
        }
    }
    const std::optional<CheckedPath> folder = PathGuard::Folder(*reachable);
    if (folder) line.installFolder = folder->Text();
    else line = Invalid(line, argument + " " + value);
    return line;
}

}  // namespace

// Every argument is read to the end, so that /quiet keeps the usage box
// away even when it comes after the fault.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::vector<std::wstring>* wide) {
    CommandLine line;
    bool seen[static_cast<int>(Switch::Count)] = {};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const Switch which = FindSwitch(argument);
        if (which == Switch::None) {
            line = Invalid(line, argument);
            continue;
        }
        bool& once = seen[static_cast<int>(which)];
        if (once && TakesValue(which) && which != Switch::Product) line = Invalid(line, argument);
        once = true;
        switch (which) {
        case Switch::Quiet:
            line.quiet = true;
            break;
        case Switch::Help:
            line.help = true;
            break;
        case Switch::AllUsers:
            line.allUsers = true;
            break;
        case Switch::Detect:
            line.detect = true;
            break;
        case Switch::Log:
        case Switch::InstallFolder:
        case Switch::Undo:
        case Switch::Product: {
            // A switch where the value should be means the value was left out.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
                FindSwitch(arguments[i + 1]) != Switch::None) {
                line = Invalid(line, argument);
                break;
            }
            const std::string& value = arguments[++i];
            const std::wstring* wideValue = wide != nullptr && i < wide->size() ? &(*wide)[i] : nullptr;
            if (which == Switch::Log) TakeFile(line.logFile, line.logFileWide, value, wideValue);
            else if (which == Switch::Undo) TakeFile(line.undoFile, line.undoFileWide, value, wideValue);
            else if (which == Switch::Product) line.products.push_back(value);
            else line = TakeInstallFolder(line, argument, value, wideValue);
            break;
        }
        case Switch::None:
        case Switch::Count:
            break;
        }
    }
    return line;
}

// A line the code page spells takes the ANSI way whole, as on the 95
// family, whose wide calls fail. Another is split wide, each argument
// then spelled as the ANSI calls spell it, the files and folder kept wide.
CommandLine ReadProcessCommandLine() {
    const std::wstring wideLine = WideCommandLine();
    if (!wideLine.empty() && !ExactAnsi(wideLine)) {
        const std::vector<std::wstring> wide = SplitCommandLine(wideLine);
        std::vector<std::string> arguments;
        for (const std::wstring& argument : wide) arguments.push_back(AnsiFromWide(argument));
        return ParseCommandLine(arguments, &wide);
    }
    const char* text = GetCommandLineA();
    return ParseCommandLine(SplitCommandLine(text != nullptr ? text : ""));
}

}  // namespace ovrin
