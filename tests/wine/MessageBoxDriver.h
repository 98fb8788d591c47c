// Answers the message boxes that code under test shows, as a person would:
// a second thread waits for each box of this process, notes what it shows
// and clicks one of its buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ovrin::test {

// What one box showed.
struct SeenBox {
    std::string caption;
    std::string text;
    std::vector<int> buttons;  // control ids of the push buttons, in z-order
    HICON icon = nullptr;      // null when the box shows no icon
    HWND owner = nullptr;
    DWORD thread = 0;          // the thread that runs the box
};

// One answer: the button to click, and what to do first (for instance let
// go of a file before Retry is clicked).
struct BoxAnswer {
    int button;
    std::function<void()> before;
};

class MessageBoxDriver {
public:
    // Starts answering boxes whose caption is `caption`, one answer per box
    // in order; boxes beyond the answers are left to time out the test.
    MessageBoxDriver(const std::string& caption, std::vector<BoxAnswer> answers);
    // Waits for the answering thread (at most a few seconds).
    ~MessageBoxDriver();
    MessageBoxDriver(const MessageBoxDriver&) = delete;
    MessageBoxDriver& operator=(const MessageBoxDriver&) = delete;

    // Waits until every answer was given; false when a box never came.
    bool Finish();
    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    static DWORD WINAPI Run(LPVOID self);
    void AnswerAll();

    std::string caption_;
    std::vector<BoxAnswer> answers_;
    std::vector<SeenBox> seen_;
    HANDLE thread_ = nullptr;
    bool finished_ = false;
};

// The icon handles the system's message boxes use.
HICON ExclamationIcon();

}  // namespace ovrin::test
