// The benchmarks' Windows side: the engine through its exports, as the
// program drives it.
//   engine_bench_client throughput URL SIZE
//     one download polled once a second (every 10 ms near its end); prints
//     "state bytes seconds host_cpu_seconds host_peak_working_set host_peak_private",
//     seconds from the start call to the task reporting finished
//   engine_bench_client crash URL SIZE RUNS SEED
//     RUNS times: a fresh task, the host killed at a random offset, a new
//     host and a resumed task to the end, the file compared with F:\NAME;
//     prints one line per run
//     "run offset_at_kill state_after_kill kept_at_resume state bytes ok".
//     The host flushes every 200 ms here (the test timing), so resumes start
//     inside the file.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "payload/engine/tests/engine_client.h"

using enginetest::Api;
using enginetest::Query;
using enginetest::TaskInfo;
using enginetest::TaskParam;

namespace {

Api Load() {
  Api a;
  std::string error;
  if (!enginetest::LoadApi(&a, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    exit(2);
  }
  return a;
}

TaskParam* Param(const std::string& url, int resume) {
  return enginetest::NewParam(enginetest::Widen(url), L"D:\\", L"bench.bin", resume);
}

uint64_t FileTimeNow() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

int Throughput(const std::string& url, uint64_t size) {
  Api a = Load();
  if (a.Init() != 1) return 3;
  HANDLE host = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, a.TestHostPid());
  TaskParam* p = Param(url, 0);
  DeleteFileW(L"D:\\bench.bin");
  uint64_t start = FileTimeNow();
  uint32_t task = a.CreateTask(p);
  a.StartTask(task);
  TaskInfo info = {};
  for (DWORD wait = 100;;) {
    Sleep(wait);
    info = Query(a, task);
    if (info.state == engine::kFinished || info.state == engine::kFailed) break;
    // Once a second, as the download page polls; close to the end every
    // 10 ms, so the finish (flushed and under its final name) is timed, not
    // the next tick.
    double elapsed = (FileTimeNow() - start) / 1e7;
    if (info.downloaded <= 0) {
      wait = 100;
    } else {
      double left = (size - static_cast<uint64_t>(info.downloaded)) / (info.downloaded / elapsed);
      wait = left > 1.5 ? 1000 : 10;
    }
  }
  uint64_t end = FileTimeNow();
  FILETIME c, e, k, u;
  GetProcessTimes(host, &c, &e, &k, &u);
  double cpu = ((static_cast<uint64_t>(k.dwHighDateTime) << 32 | k.dwLowDateTime) +
                (static_cast<uint64_t>(u.dwHighDateTime) << 32 | u.dwLowDateTime)) /
               1e7;
  PROCESS_MEMORY_COUNTERS m = {};
  m.cb = sizeof(m);
  GetProcessMemoryInfo(host, &m, sizeof(m));
  printf("%d %lld %.3f %.3f %lu %lu\n", info.state, static_cast<long long>(info.downloaded), (end - start) / 1e7, cpu,
         static_cast<unsigned long>(m.PeakWorkingSetSize), static_cast<unsigned long>(m.PeakPagefileUsage));
  fflush(stdout);
  a.UnInit();
  return info.state == engine::kFinished ? 0 : 1;
}

bool SameFiles(const wchar_t* x, const wchar_t* y) {
  HANDLE a = CreateFileW(x, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE b = CreateFileW(y, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  bool same = a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE;
  std::vector<char> p(1 << 20), q(1 << 20);
  while (same) {
    DWORD n = 0, m = 0;
    ReadFile(a, p.data(), 1 << 20, &n, nullptr);
    ReadFile(b, q.data(), 1 << 20, &m, nullptr);
    if (n != m || memcmp(p.data(), q.data(), n) != 0) same = false;
    if (n == 0) break;
  }
  if (a != INVALID_HANDLE_VALUE) CloseHandle(a);
  if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
  return same;
}

int Crash(const std::string& url, uint64_t size, int runs, unsigned seed, const std::wstring& source) {
  Api a = Load();
  srand(seed);
  // Stall time as the host's own; a 20 ms unit makes its flushes 200 ms apart.
  a.TestTiming(0, 20);
  int bad = 0;
  for (int run = 1; run <= runs; ++run) {
    if (a.Init() != 1) return 3;
    TaskParam* p = Param(url, 1);
    a.DelTempFile(p);
    DeleteFileW(L"D:\\bench.bin");
    uint64_t killAt = (static_cast<uint64_t>(rand()) * 32768 + rand()) % size;
    // Paced so that the kill lands near its offset.
    a.SetSpeedLimit(static_cast<int32_t>(size / 1024));
    uint32_t task = a.CreateTask(p);
    a.StartTask(task);
    TaskInfo info = {};
    do {
      Sleep(2);
      info = Query(a, task);
    } while (info.downloaded < static_cast<int64_t>(killAt) && info.state != engine::kFinished &&
             info.state != engine::kFailed);
    HANDLE host = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, a.TestHostPid());
    TerminateProcess(host, 1);
    WaitForSingleObject(host, 5000);
    CloseHandle(host);
    TaskInfo afterKill = Query(a, task);
    bool early =
        GetFileAttributesW(L"D:\\bench.bin") != INVALID_FILE_ATTRIBUTES && afterKill.state != engine::kFinished;
    uint64_t kept = enginetest::RecordedKept(L"D:\\bench.bin");
    if (a.Init() != 1) return 3;
    a.SetSpeedLimit(0);
    task = a.CreateTask(p);
    a.StartTask(task);
    do {
      Sleep(20);
      info = Query(a, task);
    } while (info.state != engine::kFinished && info.state != engine::kFailed);
    bool ok = !early && info.state == engine::kFinished && SameFiles(L"D:\\bench.bin", source.c_str());
    if (!ok) ++bad;
    printf("%d %lld %d/%d %llu %d %lld %s\n", run, static_cast<long long>(afterKill.downloaded), afterKill.state,
           afterKill.failureCode, static_cast<unsigned long long>(kept), info.state,
           static_cast<long long>(info.downloaded), ok ? "ok" : "BAD");
    fflush(stdout);
    a.UnInit();
    delete p;
  }
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "throughput") return Throughput(argv[2], _strtoui64(argv[3], nullptr, 10));
  if (argc >= 7 && std::string(argv[1]) == "crash") {
    std::string src(argv[6]);
    return Crash(argv[2], _strtoui64(argv[3], nullptr, 10), atoi(argv[4]), static_cast<unsigned>(atoi(argv[5])),
                 std::wstring(src.begin(), src.end()));
  }
  fprintf(stderr, "usage: engine_bench_client throughput URL SIZE | crash URL SIZE RUNS SEED SOURCE\n");
  return 2;
}
