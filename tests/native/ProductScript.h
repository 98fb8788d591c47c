// A product that uses every command, and the shared section its SC names:
// section 1 is Product, section 2 is SC_Shared.
#pragma once

namespace ovrin::test {

constexpr const char kProductScript[] =
    "-Setup\n"
    "X\n"
    "-Product\n"
    "FILEKILLFILE @A\\DIR @A.TXT\n"
    "FILEKILLFOLDER @A\\TAVIK\n"
    "FILEKILLFOLDERE @A\n"
    "FILERENAME @W OLD.DLL NEW.DLL\n"
    "REGKILLVALUE HKEY_LOCAL_MACHINE Software\\Ovrin InstallDir\n"
    "REGKILLKEY HKEY_CURRENT_USER Software\\Tavik\n"
    "REGKILLKEYE HKEY_LOCAL_MACHINE Software\\Ovrin\n"
    "UNREG @W\\SYSTEM\\TAVIK.OCX\n"
    "REGKILLMULTI HKEY_LOCAL_MACHINE System\\Control SharedDlls @A\\X.DLL\n"
    "UNINSTALL @A\\DRV.DLL\n"
    "REGKILLDRIVER HKEY_LOCAL_MACHINE System\\Class DriverDesc \"Tavik Device\"\n"
    "REGSETVALUE HKEY_CURRENT_USER Software\\Run Flag 7\n"
    "GETVERSION @A\\TAVIK\\TAVIK.EXE\n"
    "SC SC_Shared\n"
    "-SC_Shared\n"
    "FILEKILLFOLDER @C\\Tavik\n";

}  // namespace ovrin::test
