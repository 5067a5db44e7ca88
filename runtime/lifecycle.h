// The end of the program: one routine that runs once however the program
// ends, then the process ends with the code. Windows tree.
#pragma once

using EndOfProgramRoutine = void (*)();
// Registers the routine (nullptr: none); gives the one registered before.
EndOfProgramRoutine SetEndOfProgramRoutine(EndOfProgramRoutine routine);
// Runs the routine if it has not run yet. The message loop's end calls this.
void RunEndOfProgramRoutine();
// Runs the routine once, then ends the process with exitCode.
[[noreturn]] void EndProgram(int exitCode);

// Makes the fatal run-time error show its message box (no owner, error icon,
// caption "错误") and end through EndProgram(-1). The program installs it at
// start; tests keep the default, which writes to stderr and exits with -1.
void InstallFatalMessageBox();
