#pragma once

namespace platform {

// The hourglass for the lifetime of the guard; nested guards stack, and the
// previous cursor comes back on every exit path.
class CursorGuard {
 public:
  CursorGuard();
  ~CursorGuard();
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;

 private:
  bool active_;
};

}  // namespace platform
