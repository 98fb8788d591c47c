// The command table's facts held against the interpreter's handlers: each
// keyword acts with the tokens it is said to read and not with one fewer,
// and works under the section's root key exactly when it is said to. (The
// guard column is held against the machine's actions under Wine:
// tests/wine/CommandGuardColumnTest.cpp.)
#include <gtest/gtest.h>

#include "script/CleanupScript.h"
#include "script/CommandTable.h"
#include "tests/native/RecordingActions.h"
#include "tests/native/ScriptFromText.h"

namespace ovrin {
namespace {

struct RunResult {
    bool acted = false;
    bool rooted = false;  // some call was handed the root key named before the command
};

// Runs the line in every mode, after a command that names HKEY_USERS.
RunResult RunInEveryMode(const std::string& line) {
    test::RecordingActions actions;
    CleanupScript script(actions);
    test::ParseText(script, "-Zero\nX\n-SC_T\nUNREG Y\n-Product\nX HKEY_USERS\n" + line + "\n");
    for (RunMode mode : {Execute, ProbeRegistry, ProbeFiles}) script.RunSection(2, mode);
    RunResult result;
    result.acted = !actions.calls.empty() || script.sections[1].refCount != 0;
    for (const std::string& call : actions.calls) result.rooted = result.rooted || call.find("(HKU,") != std::string::npos;
    return result;
}

TEST(CommandTable, TokenCountsAndRootKeysAreWhatTheInterpreterUses) {
    for (std::size_t k = 0; k < kCommandFactsCount; ++k) {
        const CommandFacts& facts = kCommandFacts[k];
        EXPECT_EQ(TokensReadBy(facts.keyword), facts.tokensRead);
        // SC_T names the shared section, so SC has a count to change.
        std::string line = facts.keyword;
        for (int i = 1; i < facts.tokensRead; ++i) line += " SC_T";
        const RunResult full = RunInEveryMode(line);
        EXPECT_TRUE(full.acted) << line;
        EXPECT_EQ(full.rooted, facts.usesRootKey) << line;
        const std::string shorter = line.substr(0, line.rfind(' '));
        EXPECT_FALSE(RunInEveryMode(shorter).acted) << shorter;
    }
}

TEST(CommandTable, UnknownKeywordsReadNothing) {
    for (const char* keyword : {"FILEKILLFOLDERS", "filekillfolder", "", "HKEY_USERS"}) {
        EXPECT_EQ(TokensReadBy(keyword), -1) << keyword;
        EXPECT_EQ(FindCommandFacts(keyword), nullptr) << keyword;
    }
    EXPECT_FALSE(RunInEveryMode("FILEKILLFOLDERS X").acted);
}

// Every probe finds its trace and every item stays, so a row's probe pass
// and what it leaves show in the counts and in the account.
class EverythingThere : public test::RecordingActions {
public:
    int FolderHasEntries(const std::string&) override { return Seen(); }
    int FolderHasFile(const std::string&, const std::string&) override { return Seen(); }
    int RegValueExists(RootKey, const std::string&, const std::string&) override { return Seen(); }
    int RegKeyExists(RootKey, const std::string&) override { return Seen(); }
    int RegKeyRemains(RootKey, const std::string&) override { return Seen(); }
    int RegValueRemains(RootKey, const std::string&, const std::string&) override { return Seen(); }
    int DriverSubkeysRemain(RootKey, const std::string&, const std::string&, const std::string&) override {
        return Seen();
    }
    int MultiStringItemRemains(RootKey, const std::string&, const std::string&, const std::string&) override {
        return Seen();
    }

private:
    int Seen() {
        calls.push_back("probe");
        return 1;
    }
};

TEST(CommandTable, ProbePassAndAccountAreWhatTheHandlersDo) {
    for (std::size_t k = 0; k < kCommandFactsCount; ++k) {
        const CommandFacts& facts = kCommandFacts[k];
        std::string line = facts.keyword;
        for (int i = 1; i < facts.tokensRead; ++i) line += i == 1 && facts.usesRootKey ? " HKEY_USERS" : " C:\\X";
        for (RunMode mode : {ProbeRegistry, ProbeFiles}) {
            EverythingThere actions;
            CleanupScript script(actions);
            test::ParseText(script, "-Zero\nX\n-Product\n" + line + "\n");
            const std::int32_t traces = script.RunSection(1, mode);
            const bool counted = (mode == ProbeRegistry && facts.probedIn == ProbedIn::Registry) ||
                                 (mode == ProbeFiles && facts.probedIn == ProbedIn::Files);
            const bool pass = counted || (mode == ProbeFiles && facts.probedIn == ProbedIn::FilesUncounted);
            EXPECT_EQ(traces, counted ? 1 : 0) << line << " in mode " << mode;
            if (!pass) EXPECT_TRUE(actions.calls.empty()) << line << " in mode " << mode;
        }
        EverythingThere actions;
        CleanupScript script(actions);
        test::ParseText(script, "-Zero\nX\n-Product\n" + line + "\n");
        script.RunSection(1, Execute);
        RunRemains remains;
        script.ListRemains(remains);
        EXPECT_EQ(remains.Items().size(), facts.leaves == Leaves::Nothing ? 0u : 1u) << line;
    }
}

// The plan names keys by the names the interpreter reads.
TEST(CommandTable, RootKeyNamesReadBackAsTheirKeys) {
    for (RootKey key : {RootKey::LocalMachine, RootKey::CurrentUser, RootKey::ClassesRoot, RootKey::Users,
                        RootKey::CurrentConfig}) {
        const char* name = RootKeyName(key);
        ASSERT_NE(name, nullptr);
        RootKey found = RootKey::None;
        EXPECT_TRUE(LookUpRootKey(name, found)) << name;
        EXPECT_EQ(found, key) << name;
    }
    EXPECT_EQ(RootKeyName(RootKey::None), nullptr);
    RootKey untouched = RootKey::Users;
    EXPECT_FALSE(LookUpRootKey("HKCU", untouched));
    EXPECT_EQ(untouched, RootKey::Users);
}

}  // namespace
}  // namespace ovrin
