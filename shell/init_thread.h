// The initialisation thread: finishes what the main window needs while the
// main thread already serves the window.
#pragma once

void InitializeMainWindow();
// Starts it as a counted worker; false when it runs already or the thread
// could not be created.
bool StartInitializationThread();
