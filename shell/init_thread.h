// The initialisation thread: finishes what the main window needs while the
// main thread already serves the window.
#pragma once

void InitializeMainWindow();
// Starts it (once); false when the thread could not be created.
bool StartInitializationThread();
// At program end: waits, pumping messages, up to timeoutMs for a running
// initialisation thread to finish, so the values it works on are not freed
// under it. Returns at once on the thread itself or when none runs.
bool WaitForInitializationThread(int timeoutMs);
