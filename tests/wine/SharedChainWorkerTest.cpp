// A long chain of shared sections removed on a thread made as the cleaning
// run makes its worker: CreateThread with the program's default stack size.
// Nested calls per shared section would overflow that stack and end the
// process; the interpreter must run the whole chain, once, in order.
#include <gtest/gtest.h>

#include <windows.h>

#include "script/CleanupScript.h"
#include "tests/native/RecordingActions.h"
#include "tests/native/ScriptFromText.h"
#include "tests/native/SharedChainScript.h"

namespace ovrin {
namespace {

struct WorkerRun {
    CleanupScript* script;
    int section;
};

DWORD WINAPI RunSectionOnWorker(LPVOID parameter) {
    const WorkerRun* run = static_cast<const WorkerRun*>(parameter);
    run->script->RunSection(run->section, Execute);
    return 0;
}

TEST(SharedChainOnTheWorker, EverySectionRunsOnceInOrder) {
    const int length = 20000;
    test::RecordingActions actions;
    CleanupScript script(actions);
    test::ParseLines(script, test::SharedChainScript(length));
    script.SetInstallFolder("C:\\PROG");
    test::TakeOneReferenceEach(script);
    ASSERT_EQ(script.GetSectionName(1), "Product");

    WorkerRun run{&script, 1};
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, &RunSectionOnWorker, &run, 0, &threadId);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeThread(thread, &exitCode);
    CloseHandle(thread);

    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(actions.calls, test::SharedChainRemoval("C:\\PROG", length));
    for (std::size_t i = 2; i < script.sections.size(); ++i) ASSERT_EQ(script.sections[i].refCount, 0) << i;
}

}  // namespace
}  // namespace ovrin
