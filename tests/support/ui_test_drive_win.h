// Driving the toolkit's windows from a test as the user would: pumping the
// thread's messages, and reaching the plain Windows control a unit stands
// for (the toolkit gives it the control id 1000 + its unit id).
#pragma once
#include <windows.h>

#include "ui/ui.h"

inline HWND Hwnd(int window) { return reinterpret_cast<HWND>(NativeWindowHandle(window)); }

inline HWND Control(UnitRef u) { return GetDlgItem(Hwnd(u.window), 1000 + u.unit); }

// The button tells its window, which runs the bound handler. False while the
// button is not there to be clicked yet (its window still being made) or is
// disabled, as a user's click would then be lost too.
inline bool Click(UnitRef button) {
  HWND c = Control(button);
  if (!c || !IsWindowVisible(c) || !IsWindowEnabled(c)) return false;
  SendMessageW(c, BM_CLICK, 0, 0);
  return true;
}

// Serves this thread's messages for ms milliseconds (at least one round).
inline void Pump(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}
