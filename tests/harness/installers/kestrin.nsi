; Kestrin, a made-up product of the family, packaged as its vendor would
; with NSIS: its folder in the family's, Start-menu shortcuts, a file in the
; Windows folder, its keys of the machine and of the user, an uninstall
; entry, a Run value, a file type with its ProgID, and its own uninstaller.
; makensis -DPAYLOAD=DIR -DOUT=FILE kestrin.nsi; DIR holds Kestrin.exe,
; Readme.txt and Kestrin.ini.
Unicode false
Name "Kestrin"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES\Ovrin\Kestrin"
RequestExecutionLevel admin
Page directory
Page instfiles

!define UNINSTALL "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Kestrin"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${PAYLOAD}\Kestrin.exe"
  File "${PAYLOAD}\Readme.txt"
  SetOutPath "$WINDIR"
  File "${PAYLOAD}\Kestrin.ini"
  CreateDirectory "$SMPROGRAMS\Ovrin\Kestrin"
  CreateShortCut "$SMPROGRAMS\Ovrin\Kestrin\Kestrin.lnk" "$INSTDIR\Kestrin.exe"
  CreateShortCut "$SMPROGRAMS\Ovrin\Kestrin\Uninstall Kestrin.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "SOFTWARE\Ovrin\Kestrin" "InstallDir" "$INSTDIR"
  WriteRegDWORD HKLM "SOFTWARE\Ovrin\Kestrin" "Version" 0x00010002
  WriteRegStr HKCU "Software\Ovrin\Kestrin" "Language" "en"
  WriteRegStr HKLM "${UNINSTALL}" "DisplayName" "Kestrin"
  WriteRegStr HKLM "${UNINSTALL}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "SOFTWARE\Microsoft\Windows\CurrentVersion\Run" "KestrinTray" '"$INSTDIR\Kestrin.exe" /tray'
  WriteRegStr HKCR ".kst" "" "Kestrin.Document"
  WriteRegStr HKCR "Kestrin.Document" "" "Kestrin document"
  WriteRegStr HKCR "Kestrin.Document\shell\open\command" "" '"$INSTDIR\Kestrin.exe" "%1"'
  WriteUninstaller "$INSTDIR\Uninstall.exe"
SectionEnd

Section Uninstall
  SetShellVarContext all
  Delete "$INSTDIR\Kestrin.exe"
  Delete "$INSTDIR\Readme.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$WINDIR\Kestrin.ini"
  RMDir /r "$SMPROGRAMS\Ovrin\Kestrin"
  DeleteRegKey HKLM "SOFTWARE\Ovrin\Kestrin"
  DeleteRegKey HKCU "Software\Ovrin\Kestrin"
  DeleteRegKey HKLM "${UNINSTALL}"
  DeleteRegValue HKLM "SOFTWARE\Microsoft\Windows\CurrentVersion\Run" "KestrinTray"
  DeleteRegKey HKCR ".kst"
  DeleteRegKey HKCR "Kestrin.Document"
SectionEnd
