; The Windows installer of Örvényes (made by tools/windows/installer.sh).
;
; The program keeps its working files in its own folder, as it was designed:
; the data files of NETWORK\KMTCEGDB, the settings NETWORK\CEGNET.INI, KMT\
; (entry codes in KMT.mdb, KMT\Backup), Local\, Blank\, Export\, Html\ and
; Error.err. It installs into Program Files for every user of the machine, so
; the installer gives the local Users group the right to change files in the
; program folder (inherited by everything below it); executables stay as they
; were installed, replaced only by the next installer or the update.
;
; The uninstaller removes what was installed and never the office's data: the
; data files, the settings, the entry codes, the backups and the exports stay.

; A 64-bit installer for the 64-bit program (Wine's wine64 runs no 32-bit one).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; Its name says "Setup", so Windows treats it as an installer: which it is.
!pragma warning disable 9000

!include "MUI2.nsh"
!include "LogicLib.nsh"

!ifndef PROGRAM_FOLDER
  !error "makensis -DPROGRAM_FOLDER=<the Windows program folder> -DOUTFILE=<setup> -DVERSION=<x.y.z>"
!endif

!define NAME "Örvényes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvenyes"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Orvenyes"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orvenyes.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

Section "Örvényes" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; An installation over an earlier one keeps the office's data and settings:
  ; the data files (the reference lists of KMT\ too, which the office edits)
  ; and CEGNET.INI are put down only where missing.
  File /r /x "*.mdb" /x "*.MDB" /x "CEGNET.INI" "${PROGRAM_FOLDER}/*.*"
  SetOverwrite off
  SetOutPath "$INSTDIR\KMT"
  File "${PROGRAM_FOLDER}/KMT/*.mdb"
  SetOutPath "$INSTDIR\NETWORK"
  File /r "${PROGRAM_FOLDER}/NETWORK/*.*"
  SetOverwrite on
  CreateDirectory "$INSTDIR\Local"

  ; Every user of the machine works in the program folder (S-1-5-32-545 is
  ; the local Users group, named alike in every language of Windows).
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR" /grant *S-1-5-32-545:(OI)(CI)M'
  Pop $0
  ${If} $0 != 0
    MessageBox MB_ICONEXCLAMATION "A programkönyvtár írási jogát nem sikerült megadni a felhasználóknak ($0).$\r$\nA programot rendszergazdaként kell futtatni, vagy a(z) $INSTDIR könyvtárra módosítási jogot kell adni." /SD IDOK
  ${EndIf}

  SetOutPath "$INSTDIR"
  ; The Start menu entry is for every user, like the program folder.
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\Orvenyes.exe" "" "$INSTDIR\Orvenyes.exe" 0
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME} eltávolítása.lnk" "$INSTDIR\Uninstall.exe"

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orvenyes.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME}\${NAME} eltávolítása.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Left only when the office's data is still in it.
  RMDir "$INSTDIR"
SectionEnd
