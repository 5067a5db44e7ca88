// The restart actions' one way into the hand-over to the DOS side (boot
// files, batch files, boot entry, restart): the system backup's confirm,
// the system restore and the install. Window thread only.
//
// While the start-up preparation runs it lays down the same files, reads
// RebootRequest and, with it set, would restart too; so an action waits for
// its end (messages pumped, the windows usable) before it touches anything.
// The pumps in the wait and in the preparation dispatch clicks, so a second
// action meanwhile is turned away: one hand-over at a time.
#pragma once

// How long an action waits for the start-up preparation before it gives up
// and says so.
constexpr int kStartupPreparationWaitMs = 60000;

class BootHandOver {
 public:
  // Waits for the start-up preparation, then checks that the four disk and
  // partition numbers are known. When the action must not go on, says why
  // in a box owned by ownerWindow (0: none), except for a second action
  // while one is inside, or an owner closed during the wait: the user's own
  // doing, which needs no word.
  explicit BootHandOver(int ownerWindow);
  ~BootHandOver();
  BootHandOver(const BootHandOver&) = delete;
  BootHandOver& operator=(const BootHandOver&) = delete;

  bool Open() const { return open_; }

 private:
  bool entered_ = false;
  bool open_ = false;
};

// What an action says when the start-up preparation is still running after
// the wait.
inline const char* const kStartupPreparationBusyMessage = "程序仍在准备启动文件，请稍后再试！";
