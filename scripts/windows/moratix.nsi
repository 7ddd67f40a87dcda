; The Windows installer, built by scripts/package-windows.sh with makensis, which defines
; VERSION, STAGE (the deployed program folder), OUTFILE and ICON.
; A 64-bit installer for a 64-bit program; it also runs under a Wine without 32-bit support,
; where the tests install it.
Target amd64-unicode
!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

Name "Moratix ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Moratix"
InstallDirRegKey HKLM "Software\Moratix\Installation" "Dossier"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Moratix ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Moratix"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Moratix"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\Desinstaller.exe"
  WriteRegStr HKLM "Software\Moratix\Installation" "Dossier" "$INSTDIR"

  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Moratix"
  CreateShortcut "$SMPROGRAMS\Moratix\Moratix.lnk" "$INSTDIR\bin\moratix.exe"
  CreateShortcut "$SMPROGRAMS\Moratix\Désinstaller Moratix.lnk" "$INSTDIR\Desinstaller.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Moratix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Moratix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\moratix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Desinstaller.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes the program folder only: the user's data folder (c:\Moratix_Donnees, or the one
; chosen in the options) holds his cases and tables and is never under the program folder.
Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Moratix\Moratix.lnk"
  Delete "$SMPROGRAMS\Moratix\Désinstaller Moratix.lnk"
  RMDir "$SMPROGRAMS\Moratix"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\Desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Moratix\Installation"
SectionEnd
