// One download task of the host: its settings from the program's record,
// its state as the program reads it, and the worker thread that fetches.
#pragma once
#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "payload/engine/http_rules.h"
#include "payload/engine/rate_limiter.h"
#include "payload/engine/resume_meta.h"
#include "payload/engine/task_records.h"

namespace engine {

class Task {
 public:
  Task(uint32_t id, const TaskParam& p);
  // Only for a task whose workers have all ended (see Finish).
  ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  bool Start();
  // A stop waits up to a second for the worker to let go of the file; a
  // forced one does not wait. Either way the task reports paused at once
  // and writes no byte more: a worker still inside a network read discards
  // what it gets and ends.
  bool Stop(bool force);
  void Fill(TaskInfo* info);
  // Stops and waits; true when no worker of this task runs any more.
  bool Finish(DWORD waitMs);

 private:
  // One start of the task: its own stop event and generation, so a worker
  // that outlives its stop never acts for a later start.
  struct Run {
    Task* task;
    HANDLE stop;
    HANDLE previous;  // the worker of the start before, maybe still ending
    uint32_t generation;
    bool Stopping() const { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }
    bool Pause(DWORD ms) const { return WaitForSingleObject(stop, ms) == WAIT_TIMEOUT; }
  };
  enum class Body { Done, Ended, Broken, Stopped, WriteFailed };
  // After one request: ask again, or the run is over (its state is set).
  enum class Next { Again, Over };
  // What a run knows between its requests.
  struct Held {
    ResumeMeta meta;    // what the bytes in the temporary file belong to
    bool held = false;  // the file's first `have` bytes are of `meta`
    uint64_t have = 0;
    bool measure = false;  // a body ended without a known total: ask the size
    int failures = 0;      // in a row, without a byte of progress
    int restarts = 0;      // from byte 0, in this run
  };
  struct Validators {
    std::string etag, lastModified;
  };

  static DWORD WINAPI ThreadMain(void* run);
  void Work(const Run& r);
  Held LoadHeld(const Run& r);
  Next Attempt(const Run& r, Held* h, char* buffer);
  Next Backoff(const Run& r, Held* h, int32_t code, int retrySeconds);
  Next StartOver(const Run& r, Held* h);
  Next Measured(const Run& r, Held* h, uint64_t total);
  HANDLE OpenTemp(const Run& r, Held* h, const Verdict& v, const Validators& got, Next* otherwise);
  Next Receive(const Run& r, Held* h, HINTERNET request, HANDLE file, const Verdict& v, char* buffer);
  void SetState(const Run& r, int32_t state, int32_t code = 0);
  void Fail(const Run& r, int32_t code) { SetState(r, kFailed, code); }
  void SetProgress(const Run& r, uint64_t have, uint64_t total, bool totalKnown);
  Body ReadBody(const Run& r, HINTERNET request, HANDLE file, uint64_t* have, uint64_t bodyLength, bool lengthKnown,
                char* buffer, ResumeMeta* meta);
  void Checkpoint(HANDLE file, ResumeMeta* meta, uint64_t have);
  bool Complete(const Run& r, HANDLE file, const ResumeMeta& meta, uint64_t total);

  const uint32_t id_;
  const std::u16string url_, referrer_, cookies_, name_, folder_;
  const bool resumeFlag_;
  std::u16string target_, temp_, meta_, done_;

  CRITICAL_SECTION lock_;
  int32_t state_ = kPaused;
  int32_t code_ = 0;
  uint64_t have_ = 0, total_ = 0;
  bool totalKnown_ = false;
  bool ranBefore_ = false;
  SpeedMeter meter_;
  uint32_t generation_ = 0;
  HANDLE thread_ = nullptr;      // the latest worker
  HANDLE stop_ = nullptr;        // its stop event
  std::vector<HANDLE> handles_;  // every event and thread, closed with the task
};

}  // namespace engine
