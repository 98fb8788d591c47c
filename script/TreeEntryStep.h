// What the tree walk does with one entry of a folder it empties, as far as
// links decide it. A link is never entered: where links go alone it is
// removed as itself, by the call for its kind; elsewhere it is handed to
// no call and named as left. A listed folder is looked at again just
// before it is entered, and what is a link by then is not entered either.
// The file system comes through TreeEntryCalls, so that the rule itself is
// platform-neutral.
#pragma once

#include <cstdint>

namespace ovrin {

// The attribute bits the rule reads, as the system's listing gives them.
constexpr std::uint32_t kAttributeFolder = 0x10;           // FILE_ATTRIBUTE_DIRECTORY
constexpr std::uint32_t kAttributeReparsePoint = 0x400;    // FILE_ATTRIBUTE_REPARSE_POINT
constexpr std::uint32_t kNoAttributes = 0xFFFFFFFFu;       // INVALID_FILE_ATTRIBUTES

// A folder there, and no link or junction: one the walk may enter.
bool IsPlainFolder(std::uint32_t attributes);

// The calls that remove a link as itself, on the path the walk checked.
class LinkCalls {
public:
    virtual bool RemoveAsFolder() = 0;  // RemoveDirectoryA
    virtual bool DeleteAsFile() = 0;    // DeleteFileA

protected:
    ~LinkCalls() = default;
};

// The rest of what the walk does to one entry.
class TreeEntryCalls : public LinkCalls {
public:
    // The entry's attributes now (GetFileAttributesA); kNoAttributes when
    // nothing is there.
    virtual std::uint32_t AttributesNow() = 0;
    // The subfolder's own walk: opened, listed and emptied.
    virtual void EnterFolder() = 0;
    // A file's deletion, with its attribute reset and retry prompt.
    virtual void DeleteListedFile() = 0;
    // Named as left: a link that stays, or a folder not entered.
    virtual void LeaveLink() = 0;
    virtual void LeaveNotEntered() = 0;

protected:
    ~TreeEntryCalls() = default;
};

// A link removed as itself where links go alone: true when it went; false
// when it was handed to no call, or its removal failed.
bool RemoveLink(LinkCalls& calls, bool isFolder, bool linksGoAlone);

// The entry, with the attributes its listing gave.
void StepThroughEntry(TreeEntryCalls& calls, std::uint32_t listed, bool linksGoAlone);

}  // namespace ovrin
