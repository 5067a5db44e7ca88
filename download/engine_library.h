// Binding of the engine's functions from C:\zuv\xldl.dll at their first call,
// after the files on disk have been found equal to those the program carries.
// Windows side.
#pragma once
#include <windows.h>

// The function's address, bound once and kept; the binder of LateBound
// (runtime/late_bound.h): LateBound<Fn> f(BindEngineFunction, "xldl.dll",
// "XL_Init"). The library is always C:\zuv\xldl.dll, whatever is named.
// nullptr when the engine files on disk differ from the carried ones: the
// library is then never loaded and the caller does nothing. A missing
// library or function is the fatal error.
FARPROC BindEngineFunction(const char* library, const char* name);

// Whether xldl.dll has been loaded into this process (for tests and checks).
bool IsEngineLibraryLoaded();
