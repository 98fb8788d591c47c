#!/bin/bash
# install-simulated.sh PREFIX BIN: fills the booted Wine prefix PREFIX with
# a Tavik-family installation that matches examples/OvrinCleanTool.cfg.
# BIN is the Win32 output folder (<build>/win32/bin) whose test fixtures
# stand in for the products' binaries: libraries with version resources, a
# COM server (registered with the prefix's own regsvr32), a driver library
# that exports RemoveDevice, and a tray application.
set -euo pipefail
prefix=$(realpath "$1")
bin=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

drive=$prefix/drive_c
ovrin="$drive/Program Files/Ovrin"
programs="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Ovrin"
windows=$drive/windows
# Outside the prefix (which has no drive for the host's files) Wine warns
# and starts its programs in C:\windows; start them from inside.
cd "$drive"

need() { [ -f "$bin/$1" ] || { echo "install-simulated: $bin/$1 missing (make demo builds it)" >&2; exit 1; }; }
for file in demo_Tavik.dll demo_Pakrit.dll demo_Velmora.dll demo_Vimara.dll \
            ovrin_version_English.dll ovrin_com_server.dll \
            ovrin_driver.dll tray_application.exe; do need "$file"; done

# text FILE LINE...: a small text file with Windows line ends.
text() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\r\n' "$@" >"$file"
}

# Products: a program with a version resource, a help file and settings.
product() {  # product FOLDER-NAME EXE-NAME VERSION-FIXTURE
  local folder="$ovrin/$1"
  mkdir -p "$folder/Data"
  cp "$bin/$3" "$folder/$2"
  text "$folder/Readme.txt" "$1 for Windows 95 and NT 4" "(c) Ovrin"
  text "$folder/Data/settings.ini" "[$1]" "LastRun=0"
  mkdir -p "$programs/$1"
  text "$programs/$1/$1.lnk" "simulated shortcut to $folder/$2"
}
product Tavik Tavik.exe demo_Tavik.dll
product "Tavik Toolkit" TavikTk.exe ovrin_version_English.dll
product Pakrit Pakrit.exe demo_Pakrit.dll
product Velmora Velmora.exe demo_Velmora.dll
product Sarnix Sarnix.exe ovrin_version_English.dll
product Vimara Vimara.exe demo_Vimara.dll
product Sondrel Sondrel.exe ovrin_version_English.dll
product Lintrap Lintrap.exe ovrin_version_English.dll
rm -rf "$programs/Sondrel"  # Sondrel puts nothing into the Start menu

cp "$bin/ovrin_driver.dll" "$ovrin/Pakrit/PakDrv.dll"
cp "$bin/tray_application.exe" "$ovrin/Pakrit/PakritTray.exe"
mkdir -p "$ovrin/Shared/Skins"
cp "$bin/ovrin_com_server.dll" "$ovrin/Shared/OvrinMedia.dll"
text "$ovrin/Shared/Skins/Default.skn" "skin=default"
cp "$bin/ovrin_com_server.dll" "$windows/system32/OvrCodec.dll"
text "$windows/Pakrit.ini" "[Pakrit]" "Drive=P:"
text "$windows/Sarnix.ini" "[Sarnix]" "Mode=1"

# Files that a plain DeleteFile cannot remove until their attributes go.
wine cmd /c attrib +r "C:\\Program Files\\Ovrin\\Sarnix\\Readme.txt" '&' \
  attrib +h "C:\\Program Files\\Ovrin\\Sarnix\\Data\\settings.ini" '&' \
  attrib +r +h +s "C:\\Program Files\\Ovrin\\Shared\\Skins\\Default.skn" >/dev/null 2>&1

# multi_sz TEXT...: the REGEDIT4 form of a REG_MULTI_SZ value.
multi_sz() {
  local item hex=""
  for item in "$@"; do hex+=$(printf '%s' "$item" | od -An -tx1 -v | tr -s ' \n' ',,')"00,"; done
  printf 'hex(7):%s00' "${hex#,}" | sed 's/,,*/,/g'
}

app_paths='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths'
cdrom_class='HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E965-E325-11CE-BFC1-08002BE10318}'
reg=$(mktemp --suffix=.reg -p "$drive")
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Shared]'
  echo '"OutputPath"="C:\\Program Files\\Ovrin\\Shared"'
  echo "\"InstalledProducts\"=$(multi_sz Tavik 'Tavik Toolkit' Pakrit Velmora Sarnix Vimara Sondrel Lintrap)"
  for product in Tavik 'Tavik Toolkit' Pakrit Velmora Sarnix Vimara Sondrel Lintrap; do
    echo "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\$product]"
    echo "\"InstallDir\"=\"C:\\\\Program Files\\\\Ovrin\\\\$product\""
    echo '"Language"=dword:00000409'
  done
  echo '[HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Tavik\Plugins\Burner]'
  echo '"Enabled"=dword:00000001'
  echo '[HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Codecs]'
  echo '"Path"="C:\\windows\\system32\\OvrCodec.dll"'
  echo '[HKEY_CURRENT_USER\SOFTWARE\Ovrin\Tavik\Recent]'
  echo '"File1"="C:\\My Documents\\Holiday.tvk"'
  echo '[HKEY_CURRENT_USER\SOFTWARE\Ovrin\Pakrit]'
  echo '"Drive"="P:"'
  echo '[HKEY_CURRENT_USER\SOFTWARE\Ovrin\Sarnix]'
  echo '"Mode"=dword:00000001'
  for entry in Tavik.exe:Tavik Pakrit.EXE:Pakrit Velmora.EXE:Velmora Sarnix.exe:Sarnix Vimara.exe:Vimara; do
    echo "[$app_paths\\${entry%%:*}]"
    echo "@=\"C:\\\\Program Files\\\\Ovrin\\\\${entry#*:}\\\\${entry%%:*}\""
  done
  echo '[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Tavik]'
  echo '"DisplayName"="Tavik"'
  echo '[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]'
  echo '"PakritTray"="C:\\Program Files\\Ovrin\\Pakrit\\PakritTray.exe"'
  echo '[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Cdrom]'
  echo '"Autorun"=dword:00000000'
  echo "[$cdrom_class]"
  echo "\"UpperFilters\"=$(multi_sz imapi TavFlt)"
  echo "[$cdrom_class\\0000]"
  echo '"DriverDesc"="CD-ROM Drive"'
  echo "[$cdrom_class\\0001]"
  echo '"DriverDesc"="Pakrit Virtual Drive"'
  echo "[$cdrom_class\\0001\\Settings]"
  echo '"Letter"="P"'
  echo "[$cdrom_class\\0002]"
  echo '"DriverDesc"="PAKRIT VIRTUAL DRIVE"'
} >"$reg"
wine regedit /s "C:\\$(basename "$reg")"
rm -f "$reg"
wine "C:\\windows\\system32\\regsvr32.exe" /s "C:\\Program Files\\Ovrin\\Shared\\OvrinMedia.dll"
wine "C:\\windows\\system32\\regsvr32.exe" /s "C:\\windows\\system32\\OvrCodec.dll"
