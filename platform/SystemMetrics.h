#pragma once

#include <memory>

namespace platform {

// The sizes the system measures once at start-up, named after what the
// screen and the window frames give.
struct ScreenMetrics {
  int FullScreenCx = 1024;  // width of a maximised window's client area
  int FullScreenCy = 758;   // its height, menu bar included
  int ScreenCx = 1024;
  int ScreenCy = 768;
  int MenuCy = 20;          // height of a menu bar
  int CaptionCy = 19;
  int FrameCx = 4;
  int FrameCy = 4;
  int BorderCx = 1;
  int BorderCy = 1;
  int VScrollCx = 16;
  int HScrollCy = 16;
};

class SystemMetrics {
 public:
  virtual ~SystemMetrics() = default;
  virtual ScreenMetrics Measure() const = 0;
};

// From QScreen and QStyle.
std::unique_ptr<SystemMetrics> MakeQtSystemMetrics();

// Fixed values; the default gives a 1024 x 738 picture.
class FixedSystemMetrics : public SystemMetrics {
 public:
  explicit FixedSystemMetrics(ScreenMetrics m = {}) : m_(m) {}
  ScreenMetrics Measure() const override { return m_; }

 private:
  ScreenMetrics m_;
};

}  // namespace platform
