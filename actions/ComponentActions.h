// Component actions: COM server unregistration, driver device removal and
// file version texts.
#pragma once

#include <string>

namespace ovrin {

// Both act only on an absolute, plain path (the file actions' rules) to a
// file that exists: a bare or relative name would be found through the
// search path, where anyone may have planted a file of that name.
void UnregisterServer(const std::string& file);
void CallRemoveDevice(const std::string& file);
std::string GetFileVersionText(const std::string& file);

// How long UnregisterServer waits for regsvr32 before the run goes on
// (two minutes unless set); a regsvr32 still running then is left alone.
// Tests shorten it.
void SetRegistrationToolWait(unsigned long milliseconds);

}  // namespace ovrin
