// Binding of the engine's functions from C:\zuv\xldl.dll at their first call,
// after the files on disk have been found equal to those the program carries.
// Windows side.
#pragma once
#include <windows.h>

// The function's address, bound once and kept. nullptr when the engine files
// on disk differ from the carried ones: the library is then never loaded and
// the caller does nothing. A missing library or function is the fatal error.
FARPROC BindEngineFunction(const char* name);

// Whether xldl.dll has been loaded into this process (for tests and checks).
bool IsEngineLibraryLoaded();

// Typed form, cached per function: static EngineFunction<Fn> f("XL_Init");
template <class Fn>
class EngineFunction {
 public:
  explicit EngineFunction(const char* name) : name_(name) {}
  // nullptr while the engine is refused.
  Fn get() {
    if (!fn_) fn_ = reinterpret_cast<Fn>(reinterpret_cast<void*>(BindEngineFunction(name_)));
    return fn_;
  }

 private:
  const char* name_;
  Fn fn_ = nullptr;
};
