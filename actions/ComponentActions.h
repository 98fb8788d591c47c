// Component actions: COM server unregistration, driver device removal and
// file version texts.
#pragma once

#include <string>

namespace ovrin {

void UnregisterServer(const std::string& file);
void CallRemoveDevice(const std::string& file);
std::string GetFileVersionText(const std::string& file);

}  // namespace ovrin
