#include "download/engine_files.h"

#include "download/carried_files.h"
#include "download/download_engine.h"
#include "download/engine_file_set.h"
#include "download/process_ops.h"
#include "runtime/files.h"

void WriteEngineFiles() {
  MakeDirectory(kEngineWorkFolder);
  MakeDirectory(kEngineFolder);
  for (const EngineFile& f : kEngineFiles) {
    const CarriedBytes carried = GetCarriedEngineFile(f);
    // A build without the engine's files carries nothing to write; an empty
    // file in the engine's place would only hide that.
    if (!carried.present) continue;
    WriteBytesToFile(f.path, BytesFromMemory(carried.data, static_cast<int>(carried.size)));
  }
}

void StopEngineForExit(DownloadEngine& engine, int task) {
  if (engine.StopDownloadTask(task) == 0) engine.ForceStopDownloadTask(task);
  engine.UninitializeEngine();
  TerminateProcessById(FindProcessIdByName(kEngineHostName));
}
