#include "app/CommandLine.h"

#include <windows.h>

#include <optional>

#include "actions/CheckedPath.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(const std::string& line, std::size_t pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

// The program name takes no backslash rules: a path ends in one often.
std::size_t ProgramName(const std::string& line, std::string& name) {
    std::size_t pos = 0;
    bool quoted = false;
    while (pos < line.size() && (quoted || !IsBlank(line[pos]))) {
        const std::size_t next = NextCharAnsi(line, pos);
        if (next == pos + 1 && line[pos] == '"') quoted = !quoted;
        else name.append(line, pos, next - pos);
        pos = next;
    }
    return pos;
}

// One argument from `pos`; returns where the next one may start.
std::size_t Argument(const std::string& line, std::size_t pos, std::string& argument) {
    bool quoted = false;
    while (pos < line.size() && (quoted || !IsBlank(line[pos]))) {
        const std::size_t next = NextCharAnsi(line, pos);
        if (next != pos + 1) {
            argument.append(line, pos, next - pos);
            pos = next;
            continue;
        }
        std::size_t backslashes = 0;
        while (pos + backslashes < line.size() && line[pos + backslashes] == '\\') ++backslashes;
        if (backslashes > 0) {
            const bool beforeQuote = pos + backslashes < line.size() && line[pos + backslashes] == '"';
            argument.append(beforeQuote ? backslashes / 2 : backslashes, '\\');
            pos += backslashes;
            if (beforeQuote && backslashes % 2 == 1) {
                argument += '"';
                ++pos;
            }
            continue;
        }
        if (line[pos] == '"') {
            if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
                argument += '"';
                pos += 2;
                continue;
            }
            quoted = !quoted;
            ++pos;
            continue;
        }
        argument += line[pos++];
    }
    return pos;
}

// The switch's name without its '/' or '-', upper-cased; empty for an
// argument that is no switch.
std::string SwitchName(const std::string& argument) {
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
    if (line.fault.empty()) line.fault = fault;
    return line;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> arguments(1);
    std::size_t pos = SkipBlanks(line, ProgramName(line, arguments[0]));
    while (pos < line.size()) {
        std::string argument;
        pos = SkipBlanks(line, Argument(line, pos, argument));
        arguments.push_back(argument);
    }
    return arguments;
}

// Every argument is read to the end, so that /quiet keeps the usage box
// away even when it comes after the fault.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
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
            if (which == Switch::Log) {
                line.logFile = value;
                break;
            }
            if (which == Switch::Undo) {
                line.undoFile = value;
                break;
            }
            if (which == Switch::Product) {
                line.products.push_back(value);
                break;
            }
            const std::optional<CheckedPath> folder = PathGuard::Folder(value);
            if (folder) line.installFolder = folder->Text();
            else line = Invalid(line, argument + " " + value);
            break;
        }
        case Switch::None:
        case Switch::Count:
            break;
        }
    }
    return line;
}

CommandLine ReadProcessCommandLine() {
    const char* text = GetCommandLineA();
    return ParseCommandLine(SplitCommandLine(text != nullptr ? text : ""));
}

}  // namespace ovrin
