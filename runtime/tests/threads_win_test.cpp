#include <gtest/gtest.h>

#include <atomic>

#include "runtime/threads.h"
#include "runtime/threads_win_seam.h"

namespace {

std::atomic<int> gRan{0};
HANDLE gDone;
void Routine() {
  gRan++;
  SetEvent(gDone);
}

double NowMs() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// A message-only window counting the messages that a second thread posts it
// every millisecond: a stream that lasts the whole wait.
constexpr UINT kTick = WM_APP + 1;
int gTicks = 0;
std::atomic<bool> gStreaming{false};
LRESULT CALLBACK CountProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kTick) {
    ++gTicks;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

DWORD WINAPI PostStream(LPVOID window) {
  while (gStreaming) {
    PostMessageA(static_cast<HWND>(window), kTick, 0, 0);
    Sleep(1);
  }
  return 0;
}

HWND CountingWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CountProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "vexlo-count";
  RegisterClassA(&wc);
  return CreateWindowA("vexlo-count", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// A wait that answers the same thing every time, counting its calls; after
// 1000 of them it lets the wait end, so a spinning loop shows as a count.
DWORD gWaitAnswer = WAIT_FAILED;
int gWaitCalls = 0;
DWORD WINAPI BrokenWait(DWORD, const HANDLE*, BOOL, DWORD, DWORD) {
  if (++gWaitCalls >= 1000) return WAIT_OBJECT_0;
  SetLastError(ERROR_INVALID_HANDLE);
  return gWaitAnswer;
}

}  // namespace

TEST(WinThreads, StartThreadRunsTheRoutine) {
  gDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(StartThread(Routine));
  EXPECT_EQ(WaitForSingleObject(gDone, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(gRan.load(), 1);
  CloseHandle(gDone);
  EXPECT_FALSE(StartThread(nullptr)) << "no routine, no thread";
}

TEST(WinThreads, WaitLastsWhileMessagesAreDispatched) {
  HWND w = CountingWindow();
  ASSERT_NE(w, nullptr);
  gTicks = 0;
  gStreaming = true;
  HANDLE poster = CreateThread(nullptr, 0, PostStream, w, 0, nullptr);
  Sleep(20);
  double start = NowMs();
  EXPECT_TRUE(WaitPumpingMessages(200));
  double elapsed = NowMs() - start;
  gStreaming = false;
  WaitForSingleObject(poster, 5000);
  CloseHandle(poster);
  EXPECT_GE(elapsed, 199.0) << "a stream of messages must not end the wait early";
  EXPECT_GT(gTicks, 10) << "messages are dispatched during the wait";
  DestroyWindow(w);
  ProcessPendingEvents();
}

TEST(WinThreads, UnitsScaleTheWait) {
  double start = NowMs();
  WaitPumpingMessages(0.25, 1);  // a quarter of a second
  EXPECT_GE(NowMs() - start, 249.0);
}

// A wait that keeps failing must neither spin (call it again and again) nor
// end the wait before its time.
TEST(WinThreads, FailingWaitEndsAfterTheTime) {
  struct Case {
    const char* name;
    DWORD answer;
  } cases[] = {
      {"failed", WAIT_FAILED},
      {"timed out", WAIT_TIMEOUT},
      {"abandoned", WAIT_ABANDONED_0},
      {"out of range", 7},
  };
  MsgWaitFunction previous = SetMsgWaitFunctionForTesting(BrokenWait);
  for (const auto& c : cases) {
    gWaitAnswer = c.answer;
    gWaitCalls = 0;
    double start = NowMs();
    EXPECT_TRUE(WaitPumpingMessages(100)) << c.name;
    EXPECT_GE(NowMs() - start, 99.0) << c.name;
    EXPECT_EQ(gWaitCalls, 1) << c.name << ": the broken wait is not asked again";
  }
  SetMsgWaitFunctionForTesting(previous);
}

TEST(WinThreads, PendingEventsLeaveTheQuitForTheLoop) {
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 7, 0, 0);
  PostQuitMessage(3);
  ProcessPendingEvents();
  double start = NowMs();
  WaitPumpingMessages(50);  // a pending quit neither ends nor busies the wait
  EXPECT_GE(NowMs() - start, 49.0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

namespace {
int gFiltered = 0;
bool TakeTicks(void* raw) {
  MSG* msg = static_cast<MSG*>(raw);
  if (msg->message != kTick) return false;
  ++gFiltered;
  return true;
}
}  // namespace

TEST(WinThreads, PreFilterTakesMessagesBeforeDispatch) {
  HWND w = CountingWindow();
  ASSERT_NE(w, nullptr);
  gTicks = 0;
  gFiltered = 0;
  MessagePreFilter previous = SetMessagePreFilter(TakeTicks);
  PostMessageA(w, kTick, 0, 0);
  PostMessageA(w, kTick, 0, 0);
  ProcessPendingEvents();
  SetMessagePreFilter(previous);
  PostMessageA(w, kTick, 0, 0);
  ProcessPendingEvents();
  EXPECT_EQ(gFiltered, 2);
  EXPECT_EQ(gTicks, 1) << "only the message after the filter was removed is dispatched";
  DestroyWindow(w);
}
