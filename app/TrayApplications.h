// Closing the tray application of the Pakrit product (or, failing that,
// of Z'e DUrE) before its files are removed.
#pragma once

namespace ovrin {

// Asks the first of the two windows that exists to remove its tray icon and
// to quit, with a pause after each message; returns at once when neither
// exists. Nothing checks that the application has really ended.
void CloseTrayApplications();

}  // namespace ovrin
