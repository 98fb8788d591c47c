#!/bin/bash
# install-simulated.sh PREFIX BIN [PART...]: fills the booted Wine prefix
# PREFIX with a Tavik-family installation that matches
# examples/OvrinCleanTool.cfg. BIN is the Win32 output folder
# (<build>/win32/bin) whose test fixtures stand in for the products'
# binaries: libraries with version resources, a COM server (registered with
# the prefix's own regsvr32), a driver library that exports RemoveDevice,
# and a tray application.
#
# Without PART it installs everything. A PART is one product's installer
# (Tavik, "Tavik Toolkit", Pakrit, Velmora, Sarnix, Vimara, Sondrel,
# Lintrap), which brings the family's shared component along when it is
# not there yet and adds the product to the shared list of installed
# products, or "machine": what the Windows of such a machine holds before
# any product comes (a CD-ROM device class with its filter list, the CD-ROM
# service's AutoRun). Products that change those expect "machine" first.
set -euo pipefail
prefix=$(realpath "$1")
bin=$(realpath "$2")
shift 2
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
all_products=(Tavik 'Tavik Toolkit' Pakrit Velmora Sarnix Vimara Sondrel Lintrap)
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(machine "${all_products[@]}")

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

# multi_sz TEXT...: the REGEDIT4 form of a REG_MULTI_SZ value.
multi_sz() {
  local item hex=""
  for item in "$@"; do hex+=$(printf '%s' "$item" | od -An -tx1 -v | tr -s ' \n' ',,')"00,"; done
  printf 'hex(7):%s00' "${hex#,}" | sed 's/,,*/,/g'
}

app_paths='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths'
cdrom_class='HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4D36E965-E325-11CE-BFC1-08002BE10318}'
reg=$(mktemp --suffix=.reg -p "$drive")
trap 'rm -f "$reg"' EXIT
echo 'REGEDIT4' >"$reg"
# key NAME, then value lines: appended to the registry file imported at the end.
key() { printf '\n[%s]\n' "$1" >>"$reg"; }
value() { printf '%s\n' "$1" >>"$reg"; }

# The entries of a list value of the prefix, one a line.
list_entries() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_MULTI_SZ *//p" | sed 's/\\0/\n/g' | sed '/^$/d'
}

registered=()
register() { registered+=("$1"); }

# Products: a program with a version resource, a help file and settings,
# their keys, and their entry in the shared list.
product_files() {  # product_files FOLDER-NAME EXE-NAME VERSION-FIXTURE
  local folder="$ovrin/$1"
  mkdir -p "$folder/Data"
  cp "$bin/$3" "$folder/$2"
  text "$folder/Readme.txt" "$1 for Windows 95 and NT 4" "(c) Ovrin"
  text "$folder/Data/settings.ini" "[$1]" "LastRun=0"
  if [ "$1" != Sondrel ]; then  # Sondrel puts nothing into the Start menu
    mkdir -p "$programs/$1"
    text "$programs/$1/$1.lnk" "simulated shortcut to $folder/$2"
  fi
  key "HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\$1"
  value "\"InstallDir\"=\"C:\\\\Program Files\\\\Ovrin\\\\$1\""
  value '"Language"=dword:00000409'
}

app_path() {  # app_path EXE-NAME FOLDER-NAME
  key "$app_paths\\$1"
  value "@=\"C:\\\\Program Files\\\\Ovrin\\\\$2\\\\$1\""
}

shared_component() {
  [ -f "$ovrin/Shared/OvrinMedia.dll" ] && return
  mkdir -p "$ovrin/Shared/Skins"
  cp "$bin/ovrin_com_server.dll" "$ovrin/Shared/OvrinMedia.dll"
  text "$ovrin/Shared/Skins/Default.skn" "skin=default"
  key 'HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Shared'
  value '"OutputPath"="C:\\Program Files\\Ovrin\\Shared"'
  register 'C:\Program Files\Ovrin\Shared\OvrinMedia.dll'
}

machine() {
  key 'HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Cdrom'
  value '"Autorun"=dword:00000001'
  key "$cdrom_class"
  value "\"UpperFilters\"=$(multi_sz imapi)"
  machine_filters=(imapi)  # the registry file is imported at the end
  key "$cdrom_class\\0000"
  value '"DriverDesc"="CD-ROM Drive"'
}

install_Tavik() {
  product_files Tavik Tavik.exe demo_Tavik.dll
  app_path Tavik.exe Tavik
  key 'HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Tavik\Plugins\Burner'
  value '"Enabled"=dword:00000001'
  key 'HKEY_CURRENT_USER\SOFTWARE\Ovrin\Tavik\Recent'
  value '"File1"="C:\\My Documents\\Holiday.tvk"'
  key 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Tavik'
  value '"DisplayName"="Tavik"'
  # Tavik switches off AutoRun for CD drives and filters them while it burns.
  key 'HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Cdrom'
  value '"Autorun"=dword:00000000'
  key "$cdrom_class"
  mapfile -t filters < <(list_entries "$cdrom_class" UpperFilters)
  filters+=("${machine_filters[@]}")
  value "\"UpperFilters\"=$(multi_sz "${filters[@]}" TavFlt)"
  # The codec library it shares with Velmora.
  cp "$bin/ovrin_com_server.dll" "$windows/system32/OvrCodec.dll"
  key 'HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Codecs'
  value '"Path"="C:\\windows\\system32\\OvrCodec.dll"'
  register 'C:\windows\system32\OvrCodec.dll'
}

install_Pakrit() {
  product_files Pakrit Pakrit.exe demo_Pakrit.dll
  app_path Pakrit.EXE Pakrit
  cp "$bin/ovrin_driver.dll" "$ovrin/Pakrit/PakDrv.dll"
  cp "$bin/tray_application.exe" "$ovrin/Pakrit/PakritTray.exe"
  text "$windows/Pakrit.ini" "[Pakrit]" "Drive=P:"
  key 'HKEY_CURRENT_USER\SOFTWARE\Ovrin\Pakrit'
  value '"Drive"="P:"'
  key 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run'
  value '"PakritTray"="C:\\Program Files\\Ovrin\\Pakrit\\PakritTray.exe"'
  key "$cdrom_class\\0001"
  value '"DriverDesc"="Pakrit Virtual Drive"'
  key "$cdrom_class\\0001\\Settings"
  value '"Letter"="P"'
  key "$cdrom_class\\0002"
  value '"DriverDesc"="PAKRIT VIRTUAL DRIVE"'
}

install_Sarnix() {
  product_files Sarnix Sarnix.exe ovrin_version_English.dll
  app_path Sarnix.exe Sarnix
  text "$windows/Sarnix.ini" "[Sarnix]" "Mode=1"
  key 'HKEY_CURRENT_USER\SOFTWARE\Ovrin\Sarnix'
  value '"Mode"=dword:00000001'
  # Files that a plain DeleteFile cannot remove until their attributes go.
  attribute +r 'C:\Program Files\Ovrin\Sarnix\Readme.txt'
  attribute +h 'C:\Program Files\Ovrin\Sarnix\Data\settings.ini'
}

install_Tavik_Toolkit() { product_files "Tavik Toolkit" TavikTk.exe ovrin_version_English.dll; }
install_Velmora() { product_files Velmora Velmora.exe demo_Velmora.dll; app_path Velmora.EXE Velmora; }
install_Vimara() { product_files Vimara Vimara.exe demo_Vimara.dll; app_path Vimara.exe Vimara; }
install_Sondrel() { product_files Sondrel Sondrel.exe ovrin_version_English.dll; }
install_Lintrap() { product_files Lintrap Lintrap.exe ovrin_version_English.dll; }

attributes=()
# attribute FLAG... FILE: one more attrib command for the cmd run at the end.
attribute() {
  local verb=attrib
  attributes+=('&' "$verb" "$@")
}
added=()
machine_filters=()
is_product() {
  local product
  for product in "${all_products[@]}"; do [ "$product" = "$1" ] && return 0; done
  return 1
}
for part in "${parts[@]}"; do
  if [ "$part" = machine ]; then
    machine
  elif is_product "$part"; then
    shared_component
    "install_${part// /_}"
    added+=("$part")
  else
    echo "install-simulated: unknown part '$part'" >&2
    exit 2
  fi
done
if [ ${#added[@]} -gt 0 ]; then
  mapfile -t installed < <(list_entries 'HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Shared' InstalledProducts)
  key 'HKEY_LOCAL_MACHINE\SOFTWARE\Ovrin\Shared'
  value "\"InstalledProducts\"=$(multi_sz "${installed[@]}" "${added[@]}")"
fi
if [ -f "$ovrin/Shared/Skins/Default.skn" ]; then
  attribute +r +h +s 'C:\Program Files\Ovrin\Shared\Skins\Default.skn'
fi
# One cmd for all of them, its attrib commands joined by "&".
[ ${#attributes[@]} -eq 0 ] || wine cmd /c "${attributes[@]:1}" >/dev/null 2>&1
wine regedit /s "C:\\$(basename "$reg")"
for server in "${registered[@]}"; do wine "C:\\windows\\system32\\regsvr32.exe" /s "$server"; done
