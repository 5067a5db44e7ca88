// Outside functions bound by DLL and name at their first call and kept.
// A missing DLL or export is the fatal error naming both.
#pragma once
#include <windows.h>

// A name holding ':' is loaded from exactly that path; another is looked for
// in the program's folder first, then by the system's search. An empty dll
// looks in the standard Windows DLLs in turn.
FARPROC BindOutsideFunction(const char* dll, const char* function);
// As above but gives nullptr in place of the fatal error.
FARPROC TryBindOutsideFunction(const char* dll, const char* function);
// Typed and kept: LateBound<decltype(&::Fn)> (runtime/late_bound.h) with
// either of these as its binder; runtime/system_functions_win.h lists the
// program's optional system functions.
