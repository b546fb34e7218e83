// The live window: the raster scaled up on an X display, its key presses fed to the key
// queue. Built only where Xlib is found; without a display no window opens.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/screen.h"

namespace tv {

class Window {
 public:
  // A window for the display named by DISPLAY, or nullptr when there is none (or the
  // programs were built without Xlib).
  static std::unique_ptr<Window> open();
  virtual ~Window() = default;
  // Draws the raster (colour numbers, width x height) through the palette, scaled to the
  // window.
  virtual void show(const std::vector<uint8_t>& raster, int16_t width, int16_t height,
                    const std::vector<uint32_t>& palette) = 0;
  // Handles the events that have arrived: key presses join keys, the shift state is kept.
  // False once the user has closed the window.
  virtual bool pump(std::deque<Key>& keys, uint8_t& shift) = 0;
  virtual int fd() const = 0;            // the display connection, for waiting on it
  virtual unsigned long id() const = 0;  // the X window id (tests send events to it)
};

}  // namespace tv
