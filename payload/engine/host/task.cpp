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

// A small record is written under a name of its own first, so a power cut
// leaves the old record or the new one, never half of one.
std::u16string FreshPathFor(const std::u16string& path) { return path + u".new"; }

bool Replace(const std::u16string& from, const std::u16string& to) {
  return MoveFileExW(P(from), P(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool ReplaceSmallFile(const std::u16string& path, const std::string& data) {
  return WriteSmallFile(FreshPathFor(path), data) && Replace(FreshPathFor(path), path);
}

// The program's own bytes of a text it gave us: it passed code page 936.
std::string ToCodePage936(const std::u16string& s) {
  if (s.empty()) return std::string();
  int n = WideCharToMultiByte(936, 0, P(s), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) WideCharToMultiByte(936, 0, P(s), static_cast<int>(s.size()), &out[0], n, nullptr, nullptr);
  return out;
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
  done_ = DonePathFor(target_);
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
  if (ReplaceSmallFile(meta_, FormatResumeMeta(m))) meta->kept = have;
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
  // Until this run completes the file, no record may vouch for what stands
  // under its name.
  if (!DeleteFileW(P(done_)) && GetLastError() != ERROR_FILE_NOT_FOUND) return Fail(r, kDeleteFailed);
  Buffer buffer;
  if (!buffer.get()) return Fail(r, kUnknownError);
  Held h = LoadHeld(r);
  while (!r.Stopping() && Attempt(r, &h, buffer.get()) == Next::Again) {
  }
}

// What we hold from an earlier run: bytes in the temporary file and the
// record of what they belong to. Without the record they are not used, nor
// for another address: a new address may serve another image under the
// same date.
Task::Held Task::LoadHeld(const Run& r) {
  Held h;
  bool resume;
  {
    Locked l(&lock_);
    resume = ranBefore_ || resumeFlag_;
    ranBefore_ = true;
  }
  std::string text;
  uint64_t size = 0;
  if (resume && ReadSmallFile(meta_, &text) && ParseResumeMeta(text, &h.meta) && FileSize(temp_, &size)) {
    h.held = h.meta.url == Utf16ToUtf8(url_) && !(h.meta.totalKnown && size > h.meta.total);
    // Bytes past the last flush may be zeros after a power cut.
    if (h.held) h.have = size < h.meta.kept ? size : h.meta.kept;
    if (h.held && size > h.have && !CutTo(temp_, h.have)) h.held = false;
    if (!h.held) h.have = 0;
    h.meta.kept = h.have;
  }
  SetProgress(r, h.have, h.meta.total, h.held && h.meta.totalKnown);
  return h;
}

// One request and what its answer leads to.
Task::Next Task::Attempt(const Run& r, Held* h, char* buffer) {
  Timing timing = CurrentTiming();
  uint64_t from = h->held ? h->have : 0;
  std::string ifRange = IfRangeValue(h->meta.etag, h->meta.lastModified);
  FetchRequest req;
  req.url = url_;
  req.referrer = referrer_;
  req.cookies = cookies_;
  req.rangeHeaders = h->measure ? SizeProbeHeaders(ifRange) : h->held ? RangeHeaders(from, ifRange) : "";
  req.timeoutMs = timing.stallMs;
  Reply reply;
  Validators got;
  HttpFetch fetch;
  NetFailure nf = fetch.Send(Session(), req, &reply, &got.etag, &got.lastModified);
  if (r.Stopping()) return Next::Over;
  if (nf == NetFailure::BadAddress) {
    Fail(r, kInvalidAddress);
    return Next::Over;
  }
  if (nf == NetFailure::NoHost || nf == NetFailure::Refused) return Backoff(r, h, kNoAddressReachable, -1);
  if (nf != NetFailure::None) return Backoff(r, h, kTimedOut, -1);
  SetState(r, kDownloading);

  Verdict v =
      h->measure ? JudgeSizeProbe(reply) : JudgeReply(from, h->held && h->meta.totalKnown, h->meta.total, reply);
  switch (v.action) {
    case Action::Fail:
      Fail(r, v.failureCode);
      return Next::Over;
    case Action::Retry:
      return Backoff(r, h, kTimedOut, v.retrySeconds);
    case Action::StartOver:
      return StartOver(r, h);
    case Action::Measured:
      return Measured(r, h, v.total);
    case Action::Accept:
      break;
  }
  Next otherwise = Next::Over;
  HANDLE file = OpenTemp(r, h, v, got, &otherwise);
  if (file == INVALID_HANDLE_VALUE) return otherwise;
  return Receive(r, h, fetch.Request(), file, v, buffer);
}

// A failure that may pass: a pause, longer each time unless the server names
// one, then the next request; after too many in a row the task fails.
Task::Next Task::Backoff(const Run& r, Held* h, int32_t code, int retrySeconds) {
  if (++h->failures >= kMaxFailures) {
    Fail(r, code);
    return Next::Over;
  }
  DWORD unit = CurrentTiming().unitMs;
  DWORD wait = retrySeconds >= 0 ? unit * static_cast<DWORD>(retrySeconds > 600 ? 600 : retrySeconds)
                                 : unit * static_cast<DWORD>(h->failures);
  return r.Pause(wait) ? Next::Again : Next::Over;
}

Task::Next Task::StartOver(const Run& r, Held* h) {
  if (++h->restarts > kMaxRestarts) {
    Fail(r, kWholeFileCheckFailed);
    return Next::Over;
  }
  h->held = false;
  h->measure = false;
  h->have = 0;
  SetProgress(r, 0, 0, false);
  return Next::Again;
}

// The size the server names for a file whose body ended without one: the
// bytes held are the whole file, or the rest is asked for by range.
Task::Next Task::Measured(const Run& r, Held* h, uint64_t total) {
  h->measure = false;
  if (h->have > total) return StartOver(r, h);
  h->meta.total = total;
  h->meta.totalKnown = true;
  ReplaceSmallFile(meta_, FormatResumeMeta(h->meta));
  SetProgress(r, h->have, total, true);
  if (h->have < total) return Next::Again;
  HANDLE file = CreateFileW(P(temp_), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Fail(r, kReadFileFailed);
    return Next::Over;
  }
  Complete(r, file, h->meta, total);
  return Next::Over;
}

// The temporary file, ready for an accepted answer's body at its offset: a
// new file for a whole body, the held one for the rest. When there is none,
// `otherwise` says whether the run goes on (the held bytes were not what
// the range was asked for) or is over.
HANDLE Task::OpenTemp(const Run& r, Held* h, const Verdict& v, const Validators& got, Next* otherwise) {
  if (v.fresh) {
    if (++h->restarts > kMaxRestarts + 1) {
      Fail(r, kWholeFileCheckFailed);
      *otherwise = Next::Over;
      return INVALID_HANDLE_VALUE;
    }
    h->meta = ResumeMeta();
    h->meta.url = Utf16ToUtf8(url_);
    h->meta.total = v.total;
    h->meta.totalKnown = v.totalKnown;
    h->meta.etag = got.etag;
    h->meta.lastModified = got.lastModified;
    h->measure = false;
    HANDLE file = CreateFileW(P(temp_), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE && !ReplaceSmallFile(meta_, FormatResumeMeta(h->meta))) {
      CloseHandle(file);
      file = INVALID_HANDLE_VALUE;
    }
    if (file == INVALID_HANDLE_VALUE) {
      Fail(r, kCreateFileFailed);
      *otherwise = Next::Over;
      return file;
    }
    h->have = 0;
    h->held = true;
    return file;
  }
  HANDLE file = CreateFileW(P(temp_), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Fail(r, kReadFileFailed);
    *otherwise = Next::Over;
    return file;
  }
  LARGE_INTEGER li;
  if (!GetFileSizeEx(file, &li) || static_cast<uint64_t>(li.QuadPart) != v.offset || !SeekTo(file, v.offset)) {
    // Not the bytes the range was asked for: begin again.
    CloseHandle(file);
    h->held = false;
    h->have = 0;
    *otherwise = Next::Again;
    return INVALID_HANDLE_VALUE;
  }
  h->have = v.offset;
  return file;
}

// The body of an accepted answer into the temporary file, and what follows
// from how it ended. The file is closed on every way out.
Task::Next Task::Receive(const Run& r, Held* h, HINTERNET request, HANDLE file, const Verdict& v, char* buffer) {
  SetProgress(r, h->have, v.total, v.totalKnown);
  uint64_t before = h->have;
  Body b = ReadBody(r, request, file, &h->have, v.bodyLength, v.bodyLengthKnown, buffer, &h->meta);
  if (h->have > before) h->failures = 0;
  bool complete = v.totalKnown && h->have == v.total;
  if (!complete) Checkpoint(file, &h->meta, h->have);
  if (b == Body::WriteFailed) {
    CloseHandle(file);
    Fail(r, kWriteFileFailed);
    return Next::Over;
  }
  if (b == Body::Stopped) {
    CloseHandle(file);
    return Next::Over;
  }
  if (complete) {
    Complete(r, file, h->meta, h->have);
    return Next::Over;
  }
  CloseHandle(file);
  // Without a length, a dropped connection looks like the end of the body
  // (Wine's WinINet reports a chunked body cut before its last chunk as a
  // clean end too): only the server's count of the file proves it.
  if (!v.totalKnown && b == Body::Ended) {
    h->measure = true;
    return Next::Again;
  }
  // A short body, a dropped or stalled connection: ask for the rest.
  if (b == Body::Done) return Next::Again;
  return Backoff(r, h, kTimedOut, -1);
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

bool Task::Complete(const Run& r, HANDLE file, const ResumeMeta& meta, uint64_t total) {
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
  // The record that will vouch for the file is ready before the file
  // moves, so the two follow each other closely.
  std::u16string record = FreshPathFor(done_);
  if (!WriteSmallFile(record, FormatDoneRecord(ToCodePage936(url_), total, meta.etag, meta.lastModified))) {
    Fail(r, kWriteFileFailed);
    return false;
  }
  // Only now may the file stand under its own name, in place of any file
  // there before; then the record.
  if (!Replace(temp_, target_) || !Replace(record, done_)) {
    DeleteFileW(P(record));
    Fail(r, kRenameFailed);
    return false;
  }
  DeleteFileW(P(meta_));
  SetProgress(r, total, total, true);
  SetState(r, kFinished);
  return true;
}

}  // namespace engine
