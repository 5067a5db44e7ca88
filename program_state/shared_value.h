// A program-wide value that one thread writes while other threads read it.
// Every read is a whole copy taken under a small spin lock, so no reader
// meets an assignment half done, and what a reader holds stays valid
// whatever is assigned afterwards. The lock is held only for the copy of a
// short text or array (no platform mutex: the pure tree builds this too).
#pragma once
#include <atomic>
#include <ostream>
#include <utility>

#include "runtime/text.h"

template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(const Shared&) = delete;
  // The value is copied, as in a = b = "1".
  Shared& operator=(const Shared& other) { return *this = other.Get(); }

  T Get() const {
    Hold hold(lock_);
    return value_;
  }
  operator T() const { return Get(); }

  Shared& operator=(T value) {
    {
      Hold hold(lock_);
      std::swap(value_, value);
    }
    return *this;  // the old value is freed outside the lock
  }

  // For texts: what a plain Text reader writes.
  bool empty() const {
    Hold hold(lock_);
    return value_.empty();
  }
  void clear() { *this = T(); }

  friend Text operator+(const Shared& a, const Text& b) { return a.Get() + b; }
  friend Text operator+(const Shared& a, const char* b) { return a.Get() + b; }
  friend Text operator+(const Text& a, const Shared& b) { return a + b.Get(); }
  friend Text operator+(const char* a, const Shared& b) { return a + b.Get(); }
  friend bool operator==(const Shared& a, const T& b) { return a.Get() == b; }
  friend bool operator!=(const Shared& a, const T& b) { return !(a == b); }
  friend bool operator==(const T& a, const Shared& b) { return b == a; }
  friend bool operator!=(const T& a, const Shared& b) { return !(b == a); }

 private:
  class Hold {
   public:
    explicit Hold(std::atomic_flag& lock) : lock_(lock) {
      while (lock_.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~Hold() { lock_.clear(std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    std::atomic_flag& lock_;
  };

  mutable std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
  T value_{};
};

using SharedText = Shared<Text>;
// So that a failed test comparison shows the text.
inline std::ostream& operator<<(std::ostream& os, const SharedText& v) { return os << v.Get(); }
