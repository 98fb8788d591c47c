// Wine's restart for the window tests: `wineboot -r` carries out the
// pending deletions and WININIT.INI, as a restart of Windows does.
#pragma once

namespace uitest {

// False when wineboot does not start or does not end within two minutes.
bool RestartWine();

}  // namespace uitest
