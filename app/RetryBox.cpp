#include "app/RetryBox.h"

#include <windows.h>

#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

bool RetryBox::AskRetry(const std::string& folder, const std::string& name) {
    const std::string text = LoadResourceString(IDS_FILE_NOT_DELETED) + "\n" + folder + "\\" + name + "\n" +
                             LoadResourceString(IDS_CLOSE_PROGRAMS);
    return ShowMessageBox(text, MB_RETRYCANCEL) == IDRETRY;
}

}  // namespace ovrin
