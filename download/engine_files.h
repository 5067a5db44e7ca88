// Laying the engine's twelve files down at every start, and stopping the
// engine at the program's end. Windows side.
#pragma once

class DownloadEngine;

// Writes C:\zuv\xldl.dll and the eleven companions in C:\zuv\download from
// the bytes the program carries, replacing whatever is there. Reports
// nothing; a file that cannot be written keeps its old content. Runs on a
// worker thread started without parameter.
void WriteEngineFiles();

// Steps 1 to 5 of the exit: stop the task (force-stop when the stop gives 0),
// shut the engine down, terminate the first engine host process found.
void StopEngineForExit(DownloadEngine& engine, int task);
