// One form for every function the program binds at its first call instead
// of importing it: the signature comes from decltype of the declaration
// (or a type of ours where the headers lack one), the binder decides where
// the function is looked for and what a missing one means.
#pragma once
#include <windows.h>

#include <atomic>

template <class Fn>
class LateBound {
 public:
  using Binder = FARPROC (*)(const char* library, const char* name);
  constexpr LateBound(Binder bind, const char* library, const char* name)
      : bind_(bind), library_(library), name_(name) {}

  // nullptr when the binder found nothing. Two threads binding at once both
  // get the same address, so the race on the cache is harmless and atomic.
  Fn get() {
    Fn f = fn_.load(std::memory_order_acquire);
    if (!f) {
      f = reinterpret_cast<Fn>(reinterpret_cast<void*>(bind_(library_, name_)));
      fn_.store(f, std::memory_order_release);
    }
    return f;
  }
  explicit operator bool() { return get() != nullptr; }
  template <class... A>
  auto operator()(A... args) {
    return get()(args...);
  }

 private:
  Binder bind_;
  const char* library_;
  const char* name_;
  std::atomic<Fn> fn_{nullptr};
};
