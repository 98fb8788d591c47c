// The command table's guard column held against the machine's actions:
// each row, run with what its guard refuses, is heard refused, and run with
// what its guard lets through, is not. `check` reports refusals by that
// column, so a row whose column names another guard than its action keeps
// would have `check` tell the script's author the wrong thing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "actions/MachineActions.h"
#include "script/CleanupScript.h"
#include "script/CommandTable.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/HeardOutcomes.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

// The value and key name the key commands are given besides their key; no
// machine holds either.
const char kName[] = "OvrinGuardColumn";

// For each guard, the guarded tokens it refuses and tokens it lets
// through; `{S}` stands for a scratch folder, `{B}` for the folder of the
// fixture library with a version (a file path with a "." component is
// refused). The folder guard refuses a protected folder, which a file path
// guard, judging the path's text alone, lets through; a key tree guard
// refuses HKLM\SOFTWARE, whose values a value guard lets change.
struct GuardInputs {
    CommandGuard guard;
    const char* refused;  // null: the guard refuses nothing
    const char* allowed;
    const char* alsoAllowed = nullptr;  // what another guard refuses, where one does
};

const GuardInputs kGuardInputs[] = {
    {CommandGuard::None, nullptr, "SC_Column"},
    {CommandGuard::FilePath, "{B}\\.\\ovrin_version_English.dll", "{B}\\ovrin_version_English.dll", "C:\\windows"},
    {CommandGuard::Folder, "C:\\windows", "{S}\\Missing"},
    {CommandGuard::ComponentPath, "PakDrv.dll", "{S}\\Missing.dll"},
    {CommandGuard::KeyTree, "HKEY_LOCAL_MACHINE SOFTWARE", "HKEY_CURRENT_USER Software\\OvrinGuardColumn"},
    {CommandGuard::ValueKey, "HKEY_CURRENT_USER \\", "HKEY_LOCAL_MACHINE SOFTWARE"},
    {CommandGuard::DriverSubkeys, "HKEY_CURRENT_USER \\", "HKEY_CURRENT_USER Software\\OvrinGuardColumn"},
};

const GuardInputs& InputsFor(CommandGuard guard) {
    for (const GuardInputs& inputs : kGuardInputs) {
        if (inputs.guard == guard) return inputs;
    }
    ADD_FAILURE() << "no inputs for guard " << static_cast<int>(guard);
    return kGuardInputs[0];
}

// The command's line: the guarded tokens, then kName for every other.
std::string Line(const CommandFacts& facts, const std::string& guarded) {
    std::string line = std::string(facts.keyword) + " " + guarded;
    const int given = facts.GuardedToken() == 2 ? 3 : 2;
    for (int token = given; token < facts.tokensRead; ++token) line += std::string(" ") + kName;
    return line;
}

// What a row's action made of one line. The actions tell a refusal to the
// report; GETVERSION, which only reads, tells none, and shows a refusal by
// reading no version where the line it lets through reads one.
struct LineRun {
    bool heardRefused = false;
    std::string versionText;
};

LineRun RunLine(const std::string& line, const std::string& scratch) {
    CleanupScript script(MachineActions());
    script.ParseText("-Zero\r\nX\r\n-Column\r\n" + line + "\r\n-SC_Column\r\nX\r\n");
    script.SetInstallFolder(scratch);
    test::RecordingSink sink;
    test::RecordingPrompt prompt;
    // GETVERSION acts only in the file probes, every other row in the run.
    for (RunMode mode : {ProbeRegistry, ProbeFiles, Execute}) script.RunSection(1, mode);
    LineRun run;
    for (const test::Heard& heard : sink.heard) run.heardRefused = run.heardRefused || heard.outcome == Outcome::Refused;
    run.versionText = script.sections[1].versionText;
    return run;
}

std::string Expanded(std::string text, const std::string& scratch) {
    for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"{S}", scratch}, {"{B}", test::BinFolder()}}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), folder);
    }
    return text;
}

TEST(CommandGuardColumn, EachRowsActionRefusesWhatItsGuardRefuses) {
    test::ScratchFolder scratch("GuardColumn");
    for (std::size_t row = 0; row < kCommandFactsCount; ++row) {
        const CommandFacts& facts = kCommandFacts[row];
        SCOPED_TRACE(facts.keyword);
        const GuardInputs& inputs = InputsFor(facts.guard);
        const std::string allowed = Line(facts, Expanded(inputs.allowed, scratch.Path()));
        const LineRun through = RunLine(allowed, scratch.Path());
        EXPECT_FALSE(through.heardRefused) << allowed;
        if (inputs.alsoAllowed != nullptr) {
            const std::string also = Line(facts, Expanded(inputs.alsoAllowed, scratch.Path()));
            EXPECT_FALSE(RunLine(also, scratch.Path()).heardRefused) << also;
        }
        if (inputs.refused != nullptr) {
            const std::string refused = Line(facts, Expanded(inputs.refused, scratch.Path()));
            const LineRun stopped = RunLine(refused, scratch.Path());
            EXPECT_TRUE(stopped.heardRefused || (stopped.versionText.empty() && !through.versionText.empty()))
                << refused;
        }
        // REGSETVALUE, let through, writes the value it names.
        HKEY software = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_SET_VALUE, &software) == ERROR_SUCCESS) {
            RegDeleteValueA(software, kName);
            RegCloseKey(software);
        }
    }
}

}  // namespace
}  // namespace ovrin
