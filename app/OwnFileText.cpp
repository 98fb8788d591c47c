#include "app/OwnFileText.h"

#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

std::string OwnFileRefusalText(OwnFileRefusal refusal, DWORD error) {
    struct Reason {
        OwnFileRefusal refusal;
        UINT id;
    };
    static const Reason kReasons[] = {
        {OwnFileRefusal::NotPlainPath, IDS_LOG_NOT_PLAIN_PATH}, {OwnFileRefusal::LinkOnTheWay, IDS_LOG_LINK_ON_THE_WAY},
        {OwnFileRefusal::Folder, IDS_LOG_IS_FOLDER},           {OwnFileRefusal::HardLink, IDS_LOG_HARD_LINK},
        {OwnFileRefusal::TheScript, IDS_LOG_IS_SCRIPT},         {OwnFileRefusal::SystemFile, IDS_LOG_IS_SYSTEM_FILE},
        {OwnFileRefusal::NoAnsiName, IDS_LOG_NO_ANSI_NAME},     {OwnFileRefusal::TheLog, IDS_UNDO_IS_LOG},
    };
    for (const Reason& reason : kReasons) {
        if (reason.refusal == refusal) return LoadResourceString(reason.id);
    }
    std::string text = LoadResourceString(IDS_LOG_NOT_OPENED_ERROR);
    const std::size_t mark = text.find("%d");
    if (mark != std::string::npos) text.replace(mark, 2, std::to_string(error));
    return text;
}

}  // namespace ovrin
