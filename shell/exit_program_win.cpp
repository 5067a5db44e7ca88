#include "shell/startup.h"

#include "download/download_engine.h"
#include "download/engine_files.h"
#include "program_state/program_values.h"
#include "ui/ui.h"

void ExitProgram() {
  if (EngineObject) StopEngineForExit(*EngineObject, CurrentTaskHandle);
  EndProgram(0);
}
