// A folder of its own for each cleanscript test, removed with its files.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace ovrin::test {

class CleanscriptTempFolder {
public:
    CleanscriptTempFolder() {
        char pattern[] = "/tmp/cleanscript-test-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~CleanscriptTempFolder() {
        for (const std::string& file : files_) unlink(file.c_str());
        if (!path_.empty()) rmdir(path_.c_str());
    }
    // A path inside the folder; the file, once made, goes with the folder.
    std::string File(const std::string& name) {
        files_.push_back(path_ + "/" + name);
        return files_.back();
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

}  // namespace ovrin::test
