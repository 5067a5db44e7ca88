// A handler that pumps messages between its steps can be entered again by
// the next click; while the guard stands, its flag tells that a run is
// under way, and the flag falls back on every way out.
#pragma once

class ReentryGuard {
 public:
  explicit ReentryGuard(bool& running) : running_(running) { running_ = true; }
  ~ReentryGuard() { running_ = false; }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;

 private:
  bool& running_;
};
