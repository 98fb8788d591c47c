// What a path's text alone says about its names, for folders of another
// machine (a snapshot's, a typical one): a path is full as it stands when
// it begins with a drive or a share, and no short name is known.
#pragma once

#include <string>

#include "script/FolderText.h"

namespace ovrin::cleanscript {

class TextFolderNames : public FolderNames {
public:
    std::string FullPath(const std::string& path) const override {
        const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
        const bool share = path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
        return drive || share ? path : std::string();
    }
    std::string LongName(const std::string& /*folder*/, const std::string& /*component*/) const override {
        return std::string();
    }
};

}  // namespace ovrin::cleanscript
