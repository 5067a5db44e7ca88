// The spine of vexlo: process start to message loop, the program-wide
// objects, and the two ways the main window ends.
#pragma once

int ProgramMain();
void InitGlobals();
void FreeGlobals();
int StartRoutine();

void OnMainWindowCreated();
bool OnMainWindowQueryClose();
void OnMainWindowDestroyed();

// Every handler name the window templates bind, registered with the toolkit.
void RegisterProgramHandlers();

// The exit command of the notification menu: StopEngineForExit with the
// program's engine and current task, then the end of the program, code 0.
[[noreturn]] void ExitProgram();
