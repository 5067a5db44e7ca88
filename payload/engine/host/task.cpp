#include "payload/engine/host/task.h"

#include <string>

#include "payload/engine/host/host_context.h"
#include "payload/engine/host/http_fetch.h"
#include "payload/engine/host/wininet_api.h"
#include "payload/engine/http_rules.h"
#include "payload/engine/url_text.h"

namespace engine {

namespace {

// Large reads: WinINet's per-call cost makes 64 KiB reads about half as fast.
// Two buffers of this size: one is written while the other is read into.
const size_t kBufferSize = 1 << 20;
const size_t kFirstRead = 256 << 10;
const size_t kSmallestRead = 64 << 10;
// Failures in a row, without a byte of progress, before a task gives up.
const int kMaxFailures = 6;
// Whole-file restarts in one run (a server that keeps changing the file or
// answers ranges wrongly) before a task gives up.
const int kMaxRestarts = 4;
// Units of the task's timing (a second each) between two flushes of the
// temporary file: what a power cut can cost.
const DWORD kCheckpointUnits = 10;

const wchar_t* P(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

class Locked {
 public:
  explicit Locked(CRITICAL_SECTION* cs) : cs_(cs) { EnterCriticalSection(cs_); }
  ~Locked() { LeaveCriticalSection(cs_); }

 private:
  CRITICAL_SECTION* cs_;
};

bool FileSize(const std::u16string& path, uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExW(P(path), GetFileExInfoStandard, &a)) return false;
  if (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  *size = (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
  return true;
}

bool ReadSmallFile(const std::u16string& path, std::string* out) {
  HANDLE f = CreateFileW(P(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char buf[16384];
  DWORD n = 0;
  bool ok = ReadFile(f, buf, sizeof(buf), &n, nullptr) && n < sizeof(buf);
  CloseHandle(f);
  if (ok) out->assign(buf, n);
  return ok;
}

bool WriteSmallFile(const std::u16string& path, const std::string& data) {
  HANDLE f = CreateFileW(P(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  bool ok = WriteFile(f, data.data(), static_cast<DWORD>(data.size()), &n, nullptr) && n == data.size();
  ok = FlushFileBuffers(f) && ok;
  CloseHandle(f);
  return ok;
}

bool SeekTo(HANDLE f, uint64_t at) {
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(at);
  return SetFilePointerEx(f, li, nullptr, FILE_BEGIN) != 0;
}

bool CutTo(const std::u16string& path, uint64_t size) {
  HANDLE f = CreateFileW(P(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = SeekTo(f, size) && SetEndOfFile(f);
  CloseHandle(f);
  return ok;
}

}  // namespace

Task::Task(uint32_t id, const TaskParam& p)
    : id_(id),
      url_(MemberText(p.url)),
      referrer_(MemberText(p.referrer)),
      cookies_(MemberText(p.cookies)),
      name_(MemberText(p.fileName)),
      folder_(MemberText(p.saveFolder)),
      resumeFlag_(p.resume != 0) {
  InitializeCriticalSection(&lock_);
  std::u16string folder = folder_;
  while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  target_ = folder + u"\\" + name_;
  temp_ = TempPathFor(target_);
  meta_ = MetaPathFor(target_);
}

Task::~Task() {
  for (HANDLE h : handles_) CloseHandle(h);
  DeleteCriticalSection(&lock_);
}

bool Task::Start() {
  Locked l(&lock_);
  if (state_ == kFinished) return true;
  if (thread_ && WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT && WaitForSingleObject(stop_, 0) == WAIT_TIMEOUT)
    return true;  // running already
  Run* r = new Run();
  r->task = this;
  r->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  r->previous = thread_;
  r->generation = ++generation_;
  if (!r->stop) {
    delete r;
    return false;
  }
  HANDLE t = CreateThread(nullptr, 0, ThreadMain, r, 0, nullptr);
  if (!t) {
    CloseHandle(r->stop);
    delete r;
    return false;
  }
  handles_.push_back(r->stop);
  handles_.push_back(t);
  thread_ = t;
  stop_ = r->stop;
  state_ = kWaitingToStart;
  code_ = 0;
  meter_.Reset();
  return true;
}

bool Task::Stop(bool force) {
  HANDLE thread;
  {
    Locked l(&lock_);
    if (!stop_) return true;
    SetEvent(stop_);
    if (state_ == kDownloading || state_ == kWaitingToStart) state_ = force ? kPaused : kWaitingToPause;
    thread = thread_;
  }
  if (!force) WaitForSingleObject(thread, 1000);
  Locked l(&lock_);
  if (state_ == kWaitingToPause) state_ = kPaused;
  return true;
}

bool Task::Finish(DWORD waitMs) {
  Stop(true);
  std::vector<HANDLE> threads;
  {
    Locked l(&lock_);
    for (size_t i = 1; i < handles_.size(); i += 2) threads.push_back(handles_[i]);
  }
  DWORD start = GetTickCount();
  for (HANDLE t : threads) {
    DWORD spent = GetTickCount() - start;
    if (WaitForSingleObject(t, spent < waitMs ? waitMs - spent : 0) != WAIT_OBJECT_0) return false;
  }
  return true;
}

void Task::Fill(TaskInfo* info) {
  Locked l(&lock_);
  info->state = state_;
  info->failureCode = state_ == kFailed ? code_ : 0;
  for (size_t i = 0; i < name_.size() && i < 259; ++i) info->fileName[i] = name_[i];
  info->totalSize = totalKnown_ ? static_cast<int64_t>(total_) : 0;
  info->downloaded = static_cast<int64_t>(have_);
  info->originBytes = static_cast<int64_t>(have_);
  info->fraction = totalKnown_ && total_ > 0 ? static_cast<float>(static_cast<double>(have_) / total_) : 0.0f;
  if (state_ == kFinished) info->fraction = 1.0f;
  bool moving = state_ == kDownloading;
  info->speed = moving ? meter_.Speed(NowMs()) : 0;
  info->originSpeed = info->speed;
  info->connections = moving ? 1 : 0;
}

DWORD WINAPI Task::ThreadMain(void* arg) {
  Run* r = static_cast<Run*>(arg);
  Task* t = r->task;
  // The worker of the start before may still hold the temporary file.
  if (r->previous) WaitForSingleObject(r->previous, INFINITE);
  if (!r->Stopping()) t->Work(*r);
  {
    Locked l(&t->lock_);
    if (r->generation == t->generation_ &&
        (t->state_ == kWaitingToPause || t->state_ == kDownloading || t->state_ == kWaitingToStart))
      t->state_ = kPaused;
  }
  delete r;
  return 0;
}

void Task::SetState(const Run& r, int32_t state, int32_t code) {
  Locked l(&lock_);
  // A stop asked for meanwhile wins over the worker's news of progress.
  if (r.generation != generation_ || (r.Stopping() && state != kFinished && state != kFailed)) return;
  state_ = state;
  code_ = code;
}

void Task::SetProgress(const Run& r, uint64_t have, uint64_t total, bool totalKnown) {
  Locked l(&lock_);
  if (r.generation != generation_) return;
  have_ = have;
  total_ = total;
  totalKnown_ = totalKnown;
}

// Flushes the temporary file, then records how many of its bytes are on the
// disk, in that order: the record never counts a byte the disk may lack.
void Task::Checkpoint(HANDLE file, ResumeMeta* meta, uint64_t have) {
  if (have == meta->kept || !FlushFileBuffers(file)) return;
  ResumeMeta m = *meta;
  m.kept = have;
  if (WriteMeta(m)) meta->kept = have;
}

bool Task::WriteMeta(const ResumeMeta& m) {
  std::u16string fresh = meta_ + u".new";
  if (!WriteSmallFile(fresh, FormatResumeMeta(m))) return false;
  return MoveFileExW(P(fresh), P(meta_), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

namespace {
class Buffer {
 public:
  Buffer() : p_(static_cast<char*>(VirtualAlloc(nullptr, 2 * kBufferSize, MEM_COMMIT, PAGE_READWRITE))) {}
  ~Buffer() {
    if (p_) VirtualFree(p_, 0, MEM_RELEASE);
  }
  char* get() const { return p_; }

 private:
  char* p_;
};
}  // namespace

void Task::Work(const Run& r) {
  if (!IsPlainFileName(name_) || folder_.empty()) return Fail(r, kCreateFileFailed);
  if (!IsHttpUrl(url_)) return Fail(r, kInvalidAddress);
  Buffer buffer;
  if (!buffer.get()) return Fail(r, kUnknownError);

  // What we hold from an earlier run: bytes in the temporary file and the
  // record of what they belong to. Without the record they are not used.
  ResumeMeta meta;
  bool held = false;
  uint64_t have = 0;
  bool resume;
  {
    Locked l(&lock_);
    resume = ranBefore_ || resumeFlag_;
    ranBefore_ = true;
  }
  if (resume) {
    std::string text;
    uint64_t size = 0;
    if (ReadSmallFile(meta_, &text) && ParseResumeMeta(text, &meta) && FileSize(temp_, &size)) {
      held = !(meta.totalKnown && size > meta.total);
      if (held && IfRangeValue(meta.etag, meta.lastModified).empty() && meta.url != Utf16ToUtf8(url_))
        held = false;
      // Bytes past the last flush may be zeros after a power cut.
      if (held) have = size < meta.kept ? size : meta.kept;
      if (held && size > have && !CutTo(temp_, have)) held = false;
      meta.kept = have;
    }
  }
  SetProgress(r, held ? have : 0, meta.total, held && meta.totalKnown);

  int failures = 0, restarts = 0;
  auto transient = [&](int32_t code) {
    if (++failures >= kMaxFailures) {
      Fail(r, code);
      return false;
    }
    return r.Pause(CurrentTiming().unitMs * failures);
  };

  while (!r.Stopping()) {
    Timing timing = CurrentTiming();
    uint64_t from = held ? have : 0;
    FetchRequest req;
    req.url = url_;
    req.referrer = referrer_;
    req.cookies = cookies_;
    req.rangeHeaders = held ? RangeHeaders(from, IfRangeValue(meta.etag, meta.lastModified)) : "";
    req.timeoutMs = timing.stallMs;
    Reply reply;
    std::string etag, lastModified;
    HttpFetch fetch;
    NetFailure nf = fetch.Send(Session(), req, &reply, &etag, &lastModified);
    if (r.Stopping()) return;
    if (nf == NetFailure::BadAddress) return Fail(r, kInvalidAddress);
    if (nf == NetFailure::NoHost || nf == NetFailure::Refused) {
      if (!transient(kNoAddressReachable)) return;
      continue;
    }
    if (nf != NetFailure::None) {
      if (!transient(kTimedOut)) return;
      continue;
    }
    SetState(r, kDownloading);

    Verdict v = JudgeReply(from, held && meta.totalKnown, meta.total, reply);
    if (v.action == Action::Fail) return Fail(r, v.failureCode);
    if (v.action == Action::Retry) {
      if (++failures >= kMaxFailures) return Fail(r, kTimedOut);
      DWORD wait = v.retrySeconds >= 0 ? timing.unitMs * static_cast<DWORD>(v.retrySeconds > 600 ? 600 : v.retrySeconds)
                                       : timing.unitMs * failures;
      if (!r.Pause(wait)) return;
      continue;
    }
    if (v.action == Action::StartOver) {
      if (++restarts > kMaxRestarts) return Fail(r, kWholeFileCheckFailed);
      held = false;
      have = 0;
      SetProgress(r, 0, 0, false);
      continue;
    }

    // Accepted: the body goes into the temporary file at its offset.
    HANDLE file;
    if (v.fresh) {
      if (++restarts > kMaxRestarts + 1) return Fail(r, kWholeFileCheckFailed);
      meta = ResumeMeta();
      meta.url = Utf16ToUtf8(url_);
      meta.total = v.total;
      meta.totalKnown = v.totalKnown;
      meta.etag = etag;
      meta.lastModified = lastModified;
      file = CreateFileW(P(temp_), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE) return Fail(r, kCreateFileFailed);
      if (!WriteMeta(meta)) {
        CloseHandle(file);
        return Fail(r, kCreateFileFailed);
      }
      have = 0;
      held = true;
    } else {
      file = CreateFileW(P(temp_), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE) return Fail(r, kReadFileFailed);
      LARGE_INTEGER li;
      if (!GetFileSizeEx(file, &li) || static_cast<uint64_t>(li.QuadPart) != v.offset || !SeekTo(file, v.offset)) {
        // Not the bytes the range was asked for: begin again.
        CloseHandle(file);
        held = false;
        have = 0;
        continue;
      }
      have = v.offset;
    }
    SetProgress(r, have, v.total, v.totalKnown);

    uint64_t before = have;
    Body b = ReadBody(r, fetch.Request(), file, &have, v.bodyLength, v.bodyLengthKnown, buffer.get(), &meta);
    if (have > before) failures = 0;
    bool complete = v.totalKnown ? have == v.total : b == Body::Ended && v.fresh;
    if (!complete) Checkpoint(file, &meta, have);
    if (b == Body::WriteFailed) {
      CloseHandle(file);
      return Fail(r, kWriteFileFailed);
    }
    if (b == Body::Stopped) {
      CloseHandle(file);
      return;
    }
    if (complete) {
      Complete(r, file, have);
      return;
    }
    CloseHandle(file);
    // A short body, a dropped or stalled connection: ask for the rest.
    if (b == Body::Done) continue;
    if (!transient(kTimedOut)) return;
  }
}

namespace {

// Writes one block at a time on a thread of its own, so the next read from
// the network runs while the last block goes to the disk: on a fast line the
// two take about as long as each other. Without its thread it writes in
// place.
class FileWriter {
 public:
  explicit FileWriter(HANDLE file) : file_(file) {
    work_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (work_ && done_) thread_ = CreateThread(nullptr, 0, Main, this, 0, nullptr);
  }
  ~FileWriter() {
    uint64_t ignored = 0;
    Wait(&ignored);
    if (thread_) {
      quit_ = true;
      SetEvent(work_);
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
    }
    if (work_) CloseHandle(work_);
    if (done_) CloseHandle(done_);
  }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Waits for the block before, then starts on [p, p + n), which must stay
  // untouched until the next Put or Wait. False once a write has failed.
  bool Put(const char* p, DWORD n, uint64_t* written) {
    if (!Wait(written)) return false;
    p_ = p;
    n_ = n;
    if (!thread_) {
      Write();
      return Wait(written);
    }
    busy_ = true;
    SetEvent(work_);
    return true;
  }
  // Waits for the block in flight and counts it into *written when it went
  // to the file whole. False once a write has failed.
  bool Wait(uint64_t* written) {
    if (busy_) WaitForSingleObject(done_, INFINITE);
    busy_ = false;
    if (ok_ && n_) *written += n_;
    n_ = 0;
    return ok_;
  }

 private:
  static DWORD WINAPI Main(void* self) {
    FileWriter* w = static_cast<FileWriter*>(self);
    for (;;) {
      WaitForSingleObject(w->work_, INFINITE);
      if (w->quit_) return 0;
      w->Write();
      SetEvent(w->done_);
    }
  }
  void Write() {
    DWORD done = 0;
    if (ok_) ok_ = WriteFile(file_, p_, n_, &done, nullptr) && done == n_;
  }

  HANDLE file_;
  HANDLE work_ = nullptr, done_ = nullptr, thread_ = nullptr;
  const char* p_ = nullptr;
  DWORD n_ = 0;
  bool busy_ = false, ok_ = true, quit_ = false;
};

}  // namespace

Task::Body Task::ReadBody(const Run& r, HINTERNET request, HANDLE file, uint64_t* have, uint64_t bodyLength,
                          bool lengthKnown, char* buffer, ResumeMeta* meta) {
  uint64_t got = 0;  // received; *have counts what reached the file
  const uint64_t checkpointMs = static_cast<uint64_t>(CurrentTiming().unitMs) * kCheckpointUnits;
  uint64_t lastCheckpoint = NowMs();
  FileWriter writer(file);
  char* const buffers[2] = {buffer, buffer + kBufferSize};
  int next = 0;
  uint64_t shown = *have;
  auto show = [&]() {
    if (*have == shown) return;
    uint64_t now = NowMs();
    Locked l(&lock_);
    if (r.generation == generation_) {
      have_ = *have;
      meter_.Add(*have - shown, now);
    }
    shown = *have;
  };
  // Every way out waits for the block in flight: the caller closes the file.
  auto end = [&](Body b) {
    bool written = writer.Wait(have);
    show();
    return written || b == Body::Stopped ? b : Body::WriteFailed;
  };
  // Reads as large as keep each under a quarter second or so: large reads
  // are what makes WinINet fast, short ones keep progress and stops prompt
  // on a slow line.
  size_t size = kFirstRead;
  for (;;) {
    size_t want = LimitedReadSize(size);
    if (lengthKnown && bodyLength - got < want) want = static_cast<size_t>(bodyLength - got);
    if (want == 0) return end(Body::Done);
    uint64_t t0 = NowMs();
    DWORD n = 0;
    BOOL ok = Net().InternetReadFile(request, buffers[next], static_cast<DWORD>(want), &n);
    uint64_t took = NowMs() - t0;
    if (r.Stopping()) return end(Body::Stopped);
    // A read that fails on a stall still tells what it got before (Wine);
    // those bytes are good, so keep them and ask for the rest later.
    if (n > want) n = 0;
    if (n > 0) {
      got += n;
      if (!writer.Put(buffers[next], n, have)) return end(Body::WriteFailed);
      next ^= 1;
      show();
      if (NowMs() - lastCheckpoint >= checkpointMs) {
        if (!writer.Wait(have)) return end(Body::WriteFailed);
        show();
        Checkpoint(file, meta, *have);
        lastCheckpoint = NowMs();
      }
    }
    if (!ok) return end(Body::Broken);
    if (n == 0) return end(Body::Ended);
    if (took < 100 && size < kBufferSize) size *= 2;
    if (took > 500 && size > kSmallestRead) size /= 2;
    uint32_t pause = ConsumeBandwidth(n);
    if (pause && !r.Pause(pause)) return end(Body::Stopped);
  }
}

bool Task::Complete(const Run& r, HANDLE file, uint64_t total) {
  LARGE_INTEGER li;
  bool sized = GetFileSizeEx(file, &li) && static_cast<uint64_t>(li.QuadPart) == total;
  bool flushed = FlushFileBuffers(file) != 0;
  CloseHandle(file);
  if (!sized) {
    DeleteFileW(P(meta_));
    Fail(r, kWholeFileCheckFailed);
    return false;
  }
  if (!flushed) {
    Fail(r, kWriteFileFailed);
    return false;
  }
  // Only now may the file stand under its own name.
  if (!MoveFileExW(P(temp_), P(target_), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail(r, kRenameFailed);
    return false;
  }
  DeleteFileW(P(meta_));
  SetProgress(r, total, total, true);
  SetState(r, kFinished);
  return true;
}

}  // namespace engine
