; The Windows installer, built by scripts/package-windows.sh with makensis, which defines
; VERSION, STAGE (the deployed program folder), OUTFILE and ICON.
; A 64-bit installer for a 64-bit program; it also runs under a Wine without 32-bit support,
; where the tests install it.
Target amd64-unicode
!include "MUI2.nsh"
!include "LogicLib.nsh"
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
; Held by every running Moratix process (the window and moratix-calc): see RunningProgramMark.
!define RUNNING_MARK "Global\MoratixEnCours"

; Waits until no Moratix process runs: a few seconds first (the program that started an
; update installer is on its way out), then asks the user to close it. $0 is 1 when Moratix
; still runs and the user gave up, 0 when it is closed. A silent run never waits for an answer.
!macro WAIT_UNTIL_CLOSED un
Function ${un}WaitUntilClosed
  StrCpy $1 0
  check:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r2 ?e'
    Pop $3
    ; Opened, or there but closed to us: either way a Moratix process holds it.
    ${If} $2 P<> 0
      System::Call 'kernel32::CloseHandle(p r2)'
    ${ElseIf} $3 <> 5
      StrCpy $0 0
      Return
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 < 10
      Sleep 500
      Goto check
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Moratix est ouvert. Fermez-le (menu « Quitter ») puis cliquez sur « Réessayer »." \
      /SD IDCANCEL IDRETRY check
  StrCpy $0 1
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED ""
!insertmacro WAIT_UNTIL_CLOSED "un."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  Call WaitUntilClosed
  ${If} $0 = 1
    MessageBox MB_OK|MB_ICONSTOP "Moratix est toujours ouvert : l'installation est annulée." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  Call un.WaitUntilClosed
  ${If} $0 = 1
    MessageBox MB_OK|MB_ICONSTOP "Moratix est toujours ouvert : la désinstallation est annulée." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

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
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  ; A file still in use stays: the uninstaller and its registry entries then stay too, so that
  ; it can be run again once the file is free, and the run ends as failed, not as done.
  ${If} ${FileExists} "$INSTDIR\bin\*.*"
  ${OrIf} ${FileExists} "$INSTDIR\share\*.*"
    DetailPrint "Fichiers restés en place dans $INSTDIR"
    MessageBox MB_OK|MB_ICONSTOP "Des fichiers de Moratix n'ont pas pu être supprimés (le programme est peut-être encore ouvert) :$\r$\n$INSTDIR$\r$\n$\r$\nFermez Moratix puis relancez la désinstallation." /SD IDOK
    SetErrorLevel 2
    Abort "La désinstallation n'est pas terminée : des fichiers sont restés dans $INSTDIR."
  ${EndIf}
  Delete "$SMPROGRAMS\Moratix\Moratix.lnk"
  Delete "$SMPROGRAMS\Moratix\Désinstaller Moratix.lnk"
  RMDir "$SMPROGRAMS\Moratix"
  Delete "$INSTDIR\Desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Moratix\Installation"
  DeleteRegKey /ifempty HKLM "Software\Moratix"
SectionEnd
