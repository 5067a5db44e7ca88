// The engine's host process: xldl.dll starts it with a pair of pipes as its
// standard input and output, sends one command frame at a time and reads
// the answer. The downloads run here, one worker thread per running task.
// When the pipe breaks (the program ended or crashed) the host stops its
// tasks, leaving their temporary files for a later resume, and ends.
#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "payload/engine/host/host_context.h"
#include "payload/engine/host/task.h"
#include "payload/engine/host/wininet_api.h"
#include "payload/engine/pipe_io_win.h"
#include "payload/engine/wire.h"

namespace engine {
namespace {

// Never destroyed: the host ends by ExitProcess while workers may still run.
std::map<uint32_t, std::unique_ptr<Task>>& gTasks = *new std::map<uint32_t, std::unique_ptr<Task>>;
// Deleted tasks whose worker had not ended yet; never freed.
std::vector<Task*>& gLingering = *new std::vector<Task*>;

uint32_t U32(const std::vector<uint8_t>& body, size_t at) {
  uint32_t v = 0;
  if (body.size() >= at + 4) std::memcpy(&v, &body[at], 4);
  return v;
}

Task* Find(const std::vector<uint8_t>& body) {
  auto it = gTasks.find(U32(body, 0));
  return it == gTasks.end() ? nullptr : it->second.get();
}

// Runs one command; the result word and reply body go back to the caller.
int32_t Dispatch(uint32_t op, const std::vector<uint8_t>& body, std::vector<uint8_t>* reply) {
  switch (op) {
    case kOpHello: {
      uint32_t pid = GetCurrentProcessId();
      reply->assign(reinterpret_cast<uint8_t*>(&pid), reinterpret_cast<uint8_t*>(&pid) + 4);
      return 1;
    }
    case kOpCreate: {
      if (body.size() != 4 + sizeof(TaskParam)) return 0;
      std::unique_ptr<TaskParam> p(new TaskParam);
      std::memcpy(p.get(), &body[4], sizeof(TaskParam));
      uint32_t id = U32(body, 0);
      if (id == 0 || gTasks.count(id)) return 0;
      gTasks[id].reset(new Task(id, *p));
      return 1;
    }
    case kOpStart: {
      Task* t = Find(body);
      return t && t->Start() ? 1 : 0;
    }
    case kOpStop:
    case kOpForceStop: {
      Task* t = Find(body);
      return t && t->Stop(op == kOpForceStop) ? 1 : 0;
    }
    case kOpDelete: {
      auto it = gTasks.find(U32(body, 0));
      if (it == gTasks.end()) return 0;
      // A worker stuck in a network read keeps its task alive until it ends.
      if (!it->second->Finish(1000)) gLingering.push_back(it->second.release());
      gTasks.erase(it);
      return 1;
    }
    case kOpQuery: {
      Task* t = Find(body);
      reply->assign(sizeof(TaskInfo), 0);
      TaskInfo* info = reinterpret_cast<TaskInfo*>(reply->data());
      if (t) {
        t->Fill(info);
      } else {
        info->state = kNoTask;
        info->failureCode = kInvalidTaskId;
      }
      return 1;
    }
    case kOpSpeedLimit: {
      int32_t kib = static_cast<int32_t>(U32(body, 0));
      SetSpeedLimit(kib > 0 ? static_cast<int64_t>(kib) * 1024 : 0);
      return 1;
    }
    case kOpUploadLimit:
      return 1;  // nothing is uploaded
    case kOpTiming: {
      Timing t;
      t.stallMs = U32(body, 0) ? U32(body, 0) : t.stallMs;
      t.unitMs = U32(body, 4);
      SetTiming(t);
      return 1;
    }
    case kOpQuit:
      return 1;
    default:
      return 0;
  }
}

void StopAll() {
  for (auto& t : gTasks) t.second->Stop(true);
  for (auto& t : gTasks) t.second->Finish(3000);
}

}  // namespace
}  // namespace engine

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace engine;
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  NarrowLibrarySearch();
  // Without WinINet no task could run: xldl.dll then gets no answer and
  // reports the engine unusable.
  if (!LoadWinInet()) ExitProcess(1);
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  InitHostContext();
  uint32_t op = 0;
  std::vector<uint8_t> body, reply;
  while (ReadFrame(in, &op, &body)) {
    reply.clear();
    int32_t result = Dispatch(op, body, &reply);
    if (!WriteFrame(out, static_cast<uint32_t>(result), reply.data(), static_cast<uint32_t>(reply.size()))) break;
    if (op == kOpQuit) break;
  }
  StopAll();
  ExitProcess(0);
}
