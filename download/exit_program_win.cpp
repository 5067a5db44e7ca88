#include "download/engine_files.h"

#include "download/download_engine.h"
#include "program_state/program_values.h"
#include "ui/ui.h"

void ExitProgram() {
  if (EngineObject) StopEngineForExit(*EngineObject, CurrentTaskHandle);
  EndProgram(0);
}
