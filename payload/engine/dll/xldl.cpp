// The engine's C interface as the program calls it: cdecl, records by
// address, exported by plain names (xldl.def). Each call becomes one
// command to the host process; the library itself only keeps what it needs
// to answer truthfully when the host is gone.
#include <windows.h>

#include <cstring>
#include <map>
#include <vector>

#include "payload/engine/dll/host_link.h"
#include "payload/engine/resume_meta.h"
#include "payload/engine/task_records.h"
#include "payload/engine/url_text.h"
#include "payload/engine/wire.h"

using engine::TaskInfo;
using engine::TaskParam;

namespace {

CRITICAL_SECTION gLock;
uint32_t gNextId = 1;
// The last record the host gave for each task. When the host is lost, its
// unfinished tasks are reported failed with the crash code from then on,
// also after a new host has started.
struct Known {
  TaskInfo info;
  bool lost;
};
std::map<uint32_t, Known>* gKnown;
uint32_t gStallMs, gUnitMs;  // test timing, 0: the host's own

class Locked {
 public:
  Locked() { EnterCriticalSection(&gLock); }
  ~Locked() { LeaveCriticalSection(&gLock); }
};

void MarkLost() {
  for (auto& k : *gKnown) {
    TaskInfo& i = k.second.info;
    k.second.lost = true;
    if (i.state == engine::kFinished || i.state == engine::kNoTask) continue;
    i.state = engine::kFailed;
    i.failureCode = engine::kHostCrashed;
    i.speed = i.originSpeed = i.connections = 0;
  }
}

bool Call(uint32_t op, const void* body, uint32_t n, int32_t* result, std::vector<uint8_t>* reply) {
  if (engine::LinkRunning() && engine::LinkCall(op, body, n, result, reply)) return true;
  MarkLost();
  return false;
}

int32_t TaskCall(uint32_t op, uint32_t id) {
  Locked l;
  int32_t result = 0;
  std::vector<uint8_t> reply;
  if (!Call(op, &id, 4, &result, &reply)) return 0;
  return result;
}

void SendTiming() {
  if (!gStallMs && !gUnitMs) return;
  uint32_t t[2] = {gStallMs, gUnitMs};
  int32_t result = 0;
  std::vector<uint8_t> reply;
  Call(engine::kOpTiming, t, sizeof(t), &result, &reply);
}

int32_t StartHost(bool wait) {
  Locked l;
  if (!engine::LinkStart(wait)) return 0;
  if (wait) SendTiming();
  return 1;
}

std::u16string Text(const wchar_t* w, size_t max) {
  std::u16string t;
  for (size_t i = 0; w && i < max && w[i]; ++i) t.push_back(static_cast<char16_t>(w[i]));
  return t;
}

void Put(uint16_t* member, size_t units, const std::u16string& t) {
  for (size_t i = 0; i < t.size() && i + 1 < units; ++i) member[i] = t[i];
}

uint32_t Create(const TaskParam& p) {
  Locked l;
  if (!engine::LinkRunning()) return 0;
  uint32_t id = gNextId++;
  std::vector<uint8_t> body(4 + sizeof(TaskParam));
  std::memcpy(&body[0], &id, 4);
  std::memcpy(&body[4], &p, sizeof(TaskParam));
  int32_t result = 0;
  std::vector<uint8_t> reply;
  if (!Call(engine::kOpCreate, body.data(), static_cast<uint32_t>(body.size()), &result, &reply) || !result) return 0;
  Known& k = (*gKnown)[id];
  std::memset(&k.info, 0, sizeof(k.info));
  k.info.state = engine::kPaused;
  k.lost = false;
  return id;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    InitializeCriticalSection(&gLock);
    gKnown = new std::map<uint32_t, Known>;
    engine::LinkInit(self);
    DisableThreadLibraryCalls(self);
  }
  return TRUE;
}

int32_t __cdecl XL_Init() { return StartHost(true); }

int32_t __cdecl XL_InitAsyn() { return StartHost(false); }

int32_t __cdecl XL_UnInit() {
  Locked l;
  engine::LinkStop();
  gKnown->clear();
  return 1;
}

uint32_t __cdecl XL_CreateTask(const TaskParam* p) {
  if (!p) return 0;
  return Create(*p);
}

uint32_t __cdecl XL_CreateTaskByURL(const wchar_t* url, const wchar_t* folder, const wchar_t* name, int32_t resume) {
  TaskParam* p = new TaskParam();
  Put(p->url, 2084, Text(url, 2083));
  Put(p->saveFolder, 260, Text(folder, 259));
  Put(p->fileName, 260, Text(name, 259));
  p->resume = resume;
  p->ten = 10;
  uint32_t id = Create(*p);
  delete p;
  return id;
}

int32_t __cdecl XL_StartTask(uint32_t task) { return TaskCall(engine::kOpStart, task); }

int32_t __cdecl XL_StopTask(uint32_t task) { return TaskCall(engine::kOpStop, task); }

int32_t __cdecl XL_ForceStopTask(uint32_t task) { return TaskCall(engine::kOpForceStop, task); }

int32_t __cdecl XL_DeleteTask(uint32_t task) {
  int32_t r = TaskCall(engine::kOpDelete, task);
  Locked l;
  if (r) gKnown->erase(task);
  return r;
}

// Removes the temporary file (and its record) of a target; 1 when none is
// left. Works without the host: it is plain file work.
int32_t __cdecl XL_DelTempFile(const TaskParam* p) {
  if (!p) return 0;
  std::u16string name = engine::MemberText(p->fileName);
  std::u16string folder = engine::MemberText(p->saveFolder);
  if (!engine::IsPlainFileName(name) || folder.empty()) return 0;
  while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  std::u16string target = folder + u"\\" + name;
  std::u16string temp = engine::TempPathFor(target), meta = engine::MetaPathFor(target);
  const wchar_t* t = reinterpret_cast<const wchar_t*>(temp.c_str());
  DeleteFileW(reinterpret_cast<const wchar_t*>(meta.c_str()));
  if (DeleteFileW(t)) return 1;
  return GetFileAttributesW(t) == INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int32_t __cdecl XL_QueryTaskInfoEx(uint32_t task, TaskInfo* out) {
  if (!out) return 0;
  Locked l;
  auto known = gKnown->find(task);
  bool lost = known != gKnown->end() && known->second.lost;
  int32_t result = 0;
  std::vector<uint8_t> reply;
  if (!lost && Call(engine::kOpQuery, &task, 4, &result, &reply) && result && reply.size() == sizeof(TaskInfo)) {
    std::memcpy(out, reply.data(), sizeof(TaskInfo));
    if (known != gKnown->end()) known->second.info = *out;
    return 1;
  }
  // The host is gone: what we last heard, turned into the crash report.
  if (known == gKnown->end()) return 0;
  *out = known->second.info;
  return 1;
}

int32_t __cdecl XL_SetSpeedLimit(int32_t kibPerSecond) {
  Locked l;
  int32_t result = 0;
  std::vector<uint8_t> reply;
  return Call(engine::kOpSpeedLimit, &kibPerSecond, 4, &result, &reply) ? result : 0;
}

int32_t __cdecl XL_SetUploadSpeedLimit(int32_t a, int32_t b) {
  Locked l;
  int32_t v[2] = {a, b};
  int32_t result = 0;
  std::vector<uint8_t> reply;
  return Call(engine::kOpUploadLimit, v, sizeof(v), &result, &reply) ? result : 0;
}

// Our engine has no private link form of its own: a plain http(s) address
// is its own parsed form and is copied when it fits; nothing else is
// written. `size` counts bytes of the buffer.
int32_t __cdecl XL_ParseThunderPrivateUrl(const wchar_t* url, wchar_t* buffer, int32_t size) {
  if (!url || !buffer || size < 2) return 0;
  std::u16string u = Text(url, 4096);
  size_t units = static_cast<size_t>(size) / 2;
  if (!engine::IsHttpUrl(u) || u.size() + 1 > units) return 0;
  for (size_t i = 0; i < u.size(); ++i) buffer[i] = static_cast<wchar_t>(u[i]);
  buffer[u.size()] = 0;
  return 1;
}

// Test seams, exported by ordinal only: shorter stall and retry times, and
// the host's process id so a test can end exactly its own host.
int32_t __cdecl EngineTestTiming(uint32_t stallMs, uint32_t unitMs) {
  Locked l;
  gStallMs = stallMs;
  gUnitMs = unitMs;
  SendTiming();
  return 1;
}

uint32_t __cdecl EngineTestHostPid() {
  Locked l;
  return engine::LinkHostPid();
}

}  // extern "C"
