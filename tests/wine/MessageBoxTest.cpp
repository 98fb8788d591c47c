// Real message boxes under the X server: caption, text, buttons and icon as
// the user sees them, from the user-interface thread and from a worker.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "app/RetryBox.h"
#include "framework/ApplicationTitle.h"
#include "framework/MessageBox.h"
#include "res/ResourceIds.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/MessageBoxDriver.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

using test::BoxAnswer;
using test::MessageBoxDriver;
using test::SeenBox;

// Shows real message boxes through ShowMessageBox and the retry prompt, and checks what a second
// thread saw before it clicked. The box call blocks its own thread until a button is pressed, so
// the tests create the MessageBoxDriver first, with one answer for each box they expect. They call
// Finish before reading Seen, so that the answering thread is done with the list. The driver finds
// boxes by this caption.
const char kCaption[] = "wine_tests";

// The driver lists buttons in z-order, so they are sorted by id before comparing: IDRETRY (4) and
// IDCANCEL (2) become 2, 4.
std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The other tests rely on this: under another executable name the driver would wait for a caption
// that never appears.
TEST(MessageBoxTitle, IsTheExecutableNameWithoutExtension) { EXPECT_EQ(ApplicationTitle(), kCaption); }

struct BoxCase {
    const char* name;
    unsigned int style;
    std::vector<int> buttons;  // sorted
    int click;
    // No style in the table asks for an icon, so an exclamation mark is one that ShowMessageBox
    // added. It does so for OK and Yes/No but leaves Retry/Cancel bare.
    bool exclamation;          // the exclamation icon, or none at all
};

const BoxCase kBoxCases[] = {
    {"Ok", MB_OK, {IDOK}, IDOK, true},
    {"YesNoAnsweredNo", MB_YESNO, {IDYES, IDNO}, IDNO, true},
    {"YesNoAnsweredYes", MB_YESNO, {IDYES, IDNO}, IDYES, true},
    {"RetryCancelAnsweredRetry", MB_RETRYCANCEL, {IDCANCEL, IDRETRY}, IDRETRY, false},
    {"RetryCancelAnsweredCancel", MB_RETRYCANCEL, {IDCANCEL, IDRETRY}, IDCANCEL, false},
};

class MessageBoxLook : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxLook, ShowsTextButtonsAndIcon) {
    const BoxCase& row = GetParam();
    MessageBoxDriver driver(kCaption, {BoxAnswer{row.click, nullptr}});

    const int answer = ShowMessageBox("First line\nsecond line", row.style);

    // Stops the test when no box came, because at(0) below would throw on an empty list.
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(answer, row.click);
    const SeenBox& box = driver.Seen().at(0);
    EXPECT_EQ(box.caption, kCaption);
    EXPECT_EQ(box.text, "First line\nsecond line");
    EXPECT_EQ(Sorted(box.buttons), row.buttons);
    EXPECT_EQ(box.icon, row.exclamation ? test::ExclamationIcon() : nullptr);
}

// The row name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(MessageBoxes, MessageBoxLook, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(MessageBoxIcon, AnIconOfTheCallerIsKept) {
    MessageBoxDriver driver(kCaption, {BoxAnswer{IDOK, nullptr}});
    ShowMessageBox("Stop", MB_OK | MB_ICONHAND);
    ASSERT_TRUE(driver.Finish());
    // System icons are shared, so loading the same one again gives the same handle and the handles
    // can be compared directly.
    EXPECT_EQ(driver.Seen().at(0).icon, LoadIconA(nullptr, IDI_HAND));
}

// Lives on the test's stack. The worker fills in answer, and the test reads it after waiting for
// the thread.
struct WorkerBox {
    unsigned int stringId;
    int answer;
};

DWORD WINAPI ShowFromWorker(LPVOID data) {
    WorkerBox* box = static_cast<WorkerBox*>(data);
    // The language belongs to the thread, so the worker must set it itself, before the string is
    // loaded by its id.
    test::ThreadLanguage english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    box->answer = ShowMessageBox(box->stringId, MB_YESNO);
    return 0;
}

TEST(MessageBoxThreads, AWorkerThreadsBoxLooksTheSame) {
    MessageBoxDriver driver(kCaption, {BoxAnswer{IDYES, nullptr}});
    WorkerBox box{IDS_INVALID_PATH, 0};
    DWORD workerId = 0;
    HANDLE worker = CreateThread(nullptr, 0, ShowFromWorker, &box, 0, &workerId);
    ASSERT_NE(worker, nullptr);
    WaitForSingleObject(worker, 20000);
    CloseHandle(worker);

    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(box.answer, IDYES);
    const SeenBox& seen = driver.Seen().at(0);
    EXPECT_EQ(seen.thread, workerId);
    // The active window is kept per thread and the worker has no windows, so its box has no owner.
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_EQ(seen.caption, kCaption);
    EXPECT_EQ(seen.text, "The selected path is invalid!");
    EXPECT_EQ(seen.icon, test::ExclamationIcon());
}

TEST(MessageBoxThreads, TheActiveWindowOfTheCallingThreadOwnsTheBox) {
    HWND window = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    SetActiveWindow(window);
    // Makes sure the window really became active; otherwise the owner check below would prove
    // nothing.
    ASSERT_EQ(GetActiveWindow(), window);
    MessageBoxDriver driver(kCaption, {BoxAnswer{IDOK, nullptr}});

    ShowMessageBox("Owned", MB_OK);

    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(driver.Seen().at(0).owner, window);
    DestroyWindow(window);
}

// The program's own retry prompt, answered by clicking.
class MessageBoxRetryPrompt : public ::testing::Test {
protected:
    // The file must exist before CreateFileA, which uses OPEN_EXISTING. If the lock can't be
    // taken, the fatal assertion skips the test body, but TearDown still runs.
    void SetUp() override {
        SetRetryPrompt(&retryBox_);
        test::WriteBytes(path_, "data");
        // Held open without sharing, as a running program holds its file:
        // the one kind of failure the prompt is shown for.
        held_ = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held_, INVALID_HANDLE_VALUE);
    }
    // Closes the handle before scratch_ is destroyed, since a file held without sharing can't be
    // deleted, and resets the prompt before retryBox_ goes away.
    void TearDown() override {
        LetGo();
        SetRetryPrompt(nullptr);
    }
    // Can be called twice: the retry test calls it from a box answer and TearDown calls it again,
    // when the invalid marker prevents a second close.
    void LetGo() {
        if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
        held_ = INVALID_HANDLE_VALUE;
    }

    // Passes on an empty list, so the tests check the number of boxes first.
    void ExpectRetryBoxes(const std::vector<SeenBox>& boxes) {
        for (const SeenBox& box : boxes) {
            EXPECT_EQ(box.caption, kCaption);
            EXPECT_EQ(box.text, test::EnglishRetryText(scratch_.Path(), "Locked.dll"));
            EXPECT_EQ(Sorted(box.buttons), (std::vector<int>{IDCANCEL, IDRETRY}));
            EXPECT_EQ(box.icon, nullptr);
        }
    }

    RetryBox retryBox_;
    test::ThreadLanguage english_{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
    test::ScratchFolder scratch_{"message-box"};
    // Built from scratch_, so it must stay declared after it.
    std::string path_ = scratch_ / "Locked.dll";
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

// Three attempts and two boxes: the first Retry finds the file still held and brings up the second
// box. The lock is released before that box is answered, so the third attempt succeeds.
TEST_F(MessageBoxRetryPrompt, RetryAfterTheCauseWentDeletesTheFile) {
    MessageBoxDriver driver(kCaption, {
        BoxAnswer{IDRETRY, nullptr},
        BoxAnswer{IDRETRY, [this] { LetGo(); }},
    });

    DeleteFileInFolder(scratch_.Path(), "Locked.dll");

    ASSERT_TRUE(driver.Finish());
    ASSERT_EQ(driver.Seen().size(), 2u);
    ExpectRetryBoxes(driver.Seen());
    EXPECT_FALSE(test::PathExists(path_));
}

// The handle stays open until TearDown, so one box means that Cancel ended the attempts at once.
TEST_F(MessageBoxRetryPrompt, CancelLeavesTheFile) {
    MessageBoxDriver driver(kCaption, {BoxAnswer{IDCANCEL, nullptr}});

    DeleteFileInFolder(scratch_.Path(), "Locked.dll");

    ASSERT_TRUE(driver.Finish());
    ASSERT_EQ(driver.Seen().size(), 1u);
    ExpectRetryBoxes(driver.Seen());
    EXPECT_TRUE(test::PathExists(path_));
}

}  // namespace
}  // namespace ovrin
