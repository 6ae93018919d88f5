; SPDX-License-Identifier: MIT
; The Windows installer: the game and its help in Program Files\Tarvel, a
; Start-menu shortcut, and an uninstaller registered with Windows.
; scripts/build-windows.sh runs makensis with VERSION, PUBLISHER, WEB_SITE
; (the About box's site), SOURCE (the folder holding tarvel.exe and help.chm)
; and OUTFILE defined, twice: first with EXPORT_UNINSTALLER, a file the
; uninstaller is copied to (that run's installer is thrown away); then with
; UNINSTALL_CORE, that uninstaller, and UNINSTALL_STUB, uninstall.exe
; (src/win32/UninstallMain.cpp), which runs a copy of it, waits for it and
; exits with its code: the installer puts both in the game's folder.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include x64.nsh
!include FileFunc.nsh

!define TITLE 'Пасьянс "Тарвель"'
; A file name cannot hold straight quotes: the shortcut takes the Russian ones.
!define SHORTCUT '$SMPROGRAMS\Пасьянс «Тарвель».lnk'
!define UNINSTALL_KEY 'Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel'

Name '${TITLE}'
OutFile '${OUTFILE}'
InstallDir '$PROGRAMFILES64\Tarvel'
; A later install, silent or not, upgrades where the first one put the game
; (the installer is 64-bit: this reads the 64-bit registry).
InstallDirRegKey HKLM '${UNINSTALL_KEY}' 'InstallLocation'
BrandingText '${TITLE} ${VERSION}'

VIProductVersion '${VERSION}'
VIAddVersionKey /LANG=1049 ProductName '${TITLE}'
VIAddVersionKey /LANG=1049 FileDescription 'Установка: ${TITLE}'
VIAddVersionKey /LANG=1049 FileVersion '${VERSION}'
VIAddVersionKey /LANG=1049 CompanyName '${PUBLISHER}'
VIAddVersionKey /LANG=1049 LegalCopyright 'Распространяется по лицензии MIT'

!define MUI_ICON '${SOURCE}\tarvel.ico'
!define MUI_UNICON '${SOURCE}\tarvel.ico'
; «Запустить» on the finish page: the game starts as the user who started
; the installer, not elevated as the installer runs. A new explorer.exe hands
; the file to the running desktop shell, which starts it as its own user.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartGameAsUser
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE 'Russian'

; --- A running game ------------------------------------------------------------
; The game holds a named mutex while it runs (src/win32/main.cpp). Its files
; cannot all be replaced or removed then: with pages the player is asked to
; close it (Retry / Cancel); silent, nothing is changed and the exit code is 2.
!define GAME_MUTEX 'TarvelGameRunning'
!macro GAME_CLOSED_FUNCTION un question
Function ${un}GameClosed
  look:
  StrCpy $R2 0
  ; In this session, then in any: a mutex we may not open is there all the same.
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${GAME_MUTEX}") p.R0 ?e'
  Pop $R1
  StrCmp $R0 0 +3
    System::Call 'kernel32::CloseHandle(p R0)'
    StrCpy $R2 1
  StrCmp $R1 5 0 +2
    StrCpy $R2 1
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${GAME_MUTEX}") p.R0 ?e'
  Pop $R1
  StrCmp $R0 0 +3
    System::Call 'kernel32::CloseHandle(p R0)'
    StrCpy $R2 1
  StrCmp $R1 5 0 +2
    StrCpy $R2 1
  StrCmp $R2 0 closed
  IfSilent 0 +3
    SetErrorLevel 2
    Quit
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION '${question}' IDRETRY look
  SetErrorLevel 2
  Quit
  closed:
FunctionEnd
!macroend
!insertmacro GAME_CLOSED_FUNCTION '' '${TITLE} запущен. Закройте игру и нажмите «Повтор» — или «Отмена», чтобы не устанавливать.'
!insertmacro GAME_CLOSED_FUNCTION 'un.' '${TITLE} запущен. Закройте игру и нажмите «Повтор» — или «Отмена», чтобы не удалять.'
; --- End of a running game ---------------------------------------------------

Function .onInit
  SetRegView 64
  SetShellVarContext all
  Call GameClosed
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  Call un.GameClosed
FunctionEnd

Function StartGameAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tarvel.exe"'
FunctionEnd

; --- Folders the installer made --------------------------------------------------
; The uninstaller removes only folders the installer created: how many levels
; of $INSTDIR were new (0 when it was there before) is kept in the uninstall
; key, and each is removed only when empty. An upgrade in place keeps the
; first install's count.
!define CREATED_LEVELS 'TarvelCreatedLevels'
Function CountNewFolders
  ReadRegStr $R0 HKLM '${UNINSTALL_KEY}' 'InstallLocation'
  StrCmp $R0 $INSTDIR known
  StrCpy $R0 $INSTDIR
  StrCpy $R1 0
  up:
    IfFileExists '$R0\*.*' counted
    IntOp $R1 $R1 + 1
    ${GetParent} $R0 $R0
    StrCmp $R0 '' counted up
  counted:
  WriteRegDWORD HKLM '${UNINSTALL_KEY}' '${CREATED_LEVELS}' $R1
  Return
  known:
  ; Put there by a build that did not count: it made the folder itself.
  ClearErrors
  ReadRegDWORD $R1 HKLM '${UNINSTALL_KEY}' '${CREATED_LEVELS}'
  IfErrors 0 +2
    WriteRegDWORD HKLM '${UNINSTALL_KEY}' '${CREATED_LEVELS}' 1
FunctionEnd

Function un.RemoveNewFolders
  ReadRegDWORD $R1 HKLM '${UNINSTALL_KEY}' '${CREATED_LEVELS}'
  StrCpy $R0 $INSTDIR
  up:
    IntCmp $R1 0 done done
    RMDir $R0
    IntOp $R1 $R1 - 1
    ${GetParent} $R0 $R0
    Goto up
  done:
FunctionEnd
; --- End of the folders the installer made ------------------------------------

Section
  ; Again: the game may have been started while the pages were shown.
  Call GameClosed
  Call CountNewFolders
  SetOutPath '$INSTDIR'
  File '${SOURCE}\tarvel.exe'
  File '${SOURCE}\help.chm'
!ifdef EXPORT_UNINSTALLER
  WriteUninstaller '$INSTDIR\uninstall.exe'
!else
  File '/oname=uninstall-core.exe' '${UNINSTALL_CORE}'
  File '/oname=uninstall.exe' '${UNINSTALL_STUB}'
!endif
  CreateShortcut '${SHORTCUT}' '$INSTDIR\tarvel.exe' '' '$INSTDIR\tarvel.exe' 0

  WriteRegStr HKLM '${UNINSTALL_KEY}' 'DisplayName' '${TITLE}'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'DisplayVersion' '${VERSION}'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'Publisher' '${PUBLISHER}'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'URLInfoAbout' '${WEB_SITE}'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'HelpLink' '${WEB_SITE}'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'DisplayIcon' '$INSTDIR\tarvel.exe,0'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'InstallLocation' '$INSTDIR'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'UninstallString' '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM '${UNINSTALL_KEY}' 'QuietUninstallString' '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM '${UNINSTALL_KEY}' 'EstimatedSize' ${SIZE_KB}
  WriteRegDWORD HKLM '${UNINSTALL_KEY}' 'NoModify' 1
  WriteRegDWORD HKLM '${UNINSTALL_KEY}' 'NoRepair' 1
SectionEnd

!ifdef EXPORT_UNINSTALLER
!uninstfinalize 'cp "%1" "${EXPORT_UNINSTALLER}" && chmod 644 "${EXPORT_UNINSTALLER}"'
!else
; The uninstaller's code is in uninstall.exe already.
!pragma warning disable 6020
!endif

Section 'Uninstall'
  Call un.GameClosed
  Delete '${SHORTCUT}'
  Delete '$INSTDIR\tarvel.exe'
  Delete '$INSTDIR\help.chm'
  Delete '$INSTDIR\uninstall-core.exe'
  ; uninstall.exe waits for this copy to end, so that its caller gets this
  ; exit code: it cannot be deleted while it runs, but it can be moved out
  ; of the folder, to the temporary one, and deleted at the next start.
  ClearErrors
  Delete '$INSTDIR\uninstall.exe'
  IfErrors 0 moved
    GetTempFileName $R0
    Delete $R0
    ClearErrors
    Rename '$INSTDIR\uninstall.exe' $R0
    IfErrors 0 +3
      Delete /REBOOTOK '$INSTDIR\uninstall.exe'
      Goto moved
    Delete /REBOOTOK $R0
  moved:
  Call un.RemoveNewFolders
  DeleteRegKey HKLM '${UNINSTALL_KEY}'
SectionEnd
