// Whole-file reads and writes in binary mode, with the reason of a failure
// worded for the user.
#pragma once

#include <string>

namespace ovrin::cleanscript {

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace ovrin::cleanscript
