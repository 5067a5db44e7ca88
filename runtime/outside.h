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

// A typed, cached binding: static OutsideFunction<decltype(&::Fn)> f("x.dll", "Fn");
template <class Fn>
class OutsideFunction {
 public:
  OutsideFunction(const char* dll, const char* name) : dll_(dll), name_(name) {}
  Fn get() {
    if (!fn_) fn_ = reinterpret_cast<Fn>(reinterpret_cast<void*>(BindOutsideFunction(dll_, name_)));
    return fn_;
  }
  template <class... A>
  auto operator()(A... args) { return get()(args...); }

 private:
  const char* dll_;
  const char* name_;
  Fn fn_ = nullptr;
};
