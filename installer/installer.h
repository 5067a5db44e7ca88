// The installer program: its window's handlers, the worker that writes the
// carried main program, and the program-wide texts. Windows tree.
#pragma once
#include "runtime/bytes.h"
#include "runtime/text.h"

// Set when the window is created, read by the worker afterwards.
extern Text InstallFolder;
extern Text ProgramFilesFolder;

// The carried main program (an RCDATA resource of this executable, see
// installer/main_program.cmake); "" when the executable carries none.
Bytes EmbeddedMainProgram();
// Writes bytes under a name beside path, checks them back and only then
// gives them path's name, so a failed write leaves no half file at path and
// an older file there stays as it was. True when path holds the bytes.
bool WriteProgramFile(const Text& path, const Bytes& bytes);
// Whether a program runs from path's file, or something holds the file so
// that it cannot be replaced as a running program's file cannot.
bool ProgramRunsFrom(const Text& path);

int InstallerMain();
void RegisterInstallerHandlers();
void FreeInstallerGlobals();

void OnInstallerWindowCreated();
Text ChooseInstallFolder();
void OnInstallButtonClick();
void RunInstallation();
void OnCloseTimerTick();
void ShowUserAgreement(int x, int y);
void OnAgreementLinkEnter(int x, int y);
void OnAgreementLinkLeave(int x, int y);
// Refused from the click until the written program is about to start, so
// the process does not end under the worker.
bool OnInstallerWindowQueryClose();
// The window's close request: as above, and a refusal tells the user why.
bool OnInstallerWindowCloseRequest();
