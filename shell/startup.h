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
