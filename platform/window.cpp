#include "platform/window.h"

#ifdef TALVERINE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <errno.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/keys.h"
#endif

namespace tv {

#ifndef TALVERINE_HAVE_X11

std::unique_ptr<Window> Window::open() { return nullptr; }

#else

namespace {

// The PC shows every mode on a 4:3 screen: the window is 1280 x 960, shrunk to the display.
constexpr int WIDE = 1280, HIGH = 960;

// Extended keys of the X keyboard and their PC scan codes (char 0).
uint8_t extendedScan(KeySym k) {
  switch (k) {
    case XK_Up:
    case XK_KP_Up:
      return 0x48;
    case XK_Down:
    case XK_KP_Down:
      return 0x50;
    case XK_Left:
    case XK_KP_Left:
      return 0x4B;
    case XK_Right:
    case XK_KP_Right:
      return 0x4D;
    case XK_Home:
    case XK_KP_Home:
      return 0x47;
    case XK_End:
    case XK_KP_End:
      return 0x4F;
    case XK_Prior:
    case XK_KP_Prior:
      return 0x49;
    case XK_Next:
    case XK_KP_Next:
      return 0x51;
    case XK_Insert:
    case XK_KP_Insert:
      return 0x52;
    case XK_Delete:
    case XK_KP_Delete:
      return 0x53;
    case XK_F11:
      return 0x85;
    case XK_F12:
      return 0x86;
    default:
      if (k >= XK_F1 && k <= XK_F10) return static_cast<uint8_t>(0x3B + (k - XK_F1));
      return 0;
  }
}

// The BIOS shift-state byte from X modifier bits: shift, Ctrl, Alt, Num Lock, Caps Lock.
uint8_t shiftByte(unsigned state) {
  uint8_t b = 0;
  if (state & ShiftMask) b |= 0x02;
  if (state & ControlMask) b |= 0x04;
  if (state & Mod1Mask) b |= 0x08;
  if (state & Mod2Mask) b |= 0x20;
  if (state & LockMask) b |= 0x40;
  return b;
}

class XWindow final : public Window {
 public:
  XWindow(Display* d, int width, int height) : d_(d), w_(width), h_(height) {
    const int sc = DefaultScreen(d_);
    win_ =
        XCreateSimpleWindow(d_, RootWindow(d_, sc), 0, 0, static_cast<unsigned>(w_),
                            static_cast<unsigned>(h_), 0, BlackPixel(d_, sc), BlackPixel(d_, sc));
    // The title names the program, as the screen belongs to it.
    XStoreName(d_, win_, program_invocation_short_name);
    XSelectInput(d_, win_, ExposureMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    wmDelete_ = XInternAtom(d_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d_, win_, &wmDelete_, 1);
    gc_ = XCreateGC(d_, win_, 0, nullptr);
    XMapWindow(d_, win_);
    makeImage();
    XFlush(d_);
  }
  ~XWindow() override {
    destroyImage();
    XFreeGC(d_, gc_);
    XDestroyWindow(d_, win_);
    XCloseDisplay(d_);
  }

  void show(const std::vector<uint8_t>& raster, int16_t width, int16_t height,
            const std::vector<uint32_t>& palette) override {
    raster_ = raster;
    rw_ = width;
    rh_ = height;
    palette_ = palette;
    paint();
  }

  bool pump(std::deque<Key>& keys, uint8_t& shift) override {
    XSync(d_, False);
    while (!closed_ && XPending(d_) > 0) {
      XEvent e;
      XNextEvent(d_, &e);
      switch (e.type) {
        case Expose:
          if (e.xexpose.count == 0) put();
          break;
        case ConfigureNotify:
          if (e.xconfigure.width != w_ || e.xconfigure.height != h_) {
            w_ = e.xconfigure.width;
            h_ = e.xconfigure.height;
            destroyImage();
            makeImage();
            paint();
          }
          break;
        case KeyPress:
          shift = shiftByte(e.xkey.state);
          key(e.xkey, keys);
          break;
        case KeyRelease:
          shift = shiftByte(e.xkey.state);
          break;
        case ClientMessage:
          if (static_cast<Atom>(e.xclient.data.l[0]) == wmDelete_) closed_ = true;
          break;
        default:
          break;
      }
    }
    return !closed_;
  }

  int fd() const override { return ConnectionNumber(d_); }
  unsigned long id() const override { return win_; }

 private:
  void makeImage() {
    const int sc = DefaultScreen(d_);
    pixels_ = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(w_) * h_, 4));
    image_ = XCreateImage(d_, DefaultVisual(d_, sc), static_cast<unsigned>(DefaultDepth(d_, sc)),
                          ZPixmap, 0, reinterpret_cast<char*>(pixels_), static_cast<unsigned>(w_),
                          static_cast<unsigned>(h_), 32, 0);
  }
  void destroyImage() {
    if (image_) XDestroyImage(image_);  // frees pixels_ too
    image_ = nullptr;
    pixels_ = nullptr;
  }

  // Scales the raster to the window, nearest pixel, and puts it on the screen.
  void paint() {
    if (!image_) return;
    if (rw_ == 0 || rh_ == 0) {
      std::memset(pixels_, 0, static_cast<size_t>(w_) * h_ * 4);
    } else {
      std::vector<int> col(static_cast<size_t>(w_));
      for (int x = 0; x < w_; ++x) col[x] = static_cast<int>(static_cast<int64_t>(x) * rw_ / w_);
      for (int y = 0; y < h_; ++y) {
        const uint8_t* src = raster_.data() + static_cast<size_t>(y) * rh_ / h_ * rw_;
        uint32_t* dst = pixels_ + static_cast<size_t>(y) * w_;
        for (int x = 0; x < w_; ++x) {
          const uint8_t c = src[col[x]];
          dst[x] = c < palette_.size() ? palette_[c] : 0;
        }
      }
    }
    put();
  }
  void put() {
    if (!image_) return;
    XPutImage(d_, win_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(w_),
              static_cast<unsigned>(h_));
    // Waits until the server has drawn it: the picture is on the screen when the refresh
    // returns (a busy server could otherwise show the previous one for a while).
    XSync(d_, False);
  }

  void key(XKeyEvent& e, std::deque<Key>& keys) {
    char text[8] = {};
    KeySym sym = 0;
    const int n = XLookupString(&e, text, sizeof text, &sym, nullptr);
    if (const uint8_t scan = extendedScan(sym)) {
      keys.push_back({0, scan});
    } else if (sym == XK_Return || sym == XK_KP_Enter) {
      keys.push_back({13, 0x1C});
    } else if (n == 1) {
      const auto c = static_cast<unsigned char>(text[0]);
      keys.push_back({c, c == 127 ? uint8_t{0x0E} : scanOfChar(c)});
    }
  }

  Display* d_;
  ::Window win_ = 0;
  GC gc_ = nullptr;
  Atom wmDelete_ = 0;
  XImage* image_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int w_, h_;
  bool closed_ = false;
  std::vector<uint8_t> raster_;
  int rw_ = 0, rh_ = 0;
  std::vector<uint32_t> palette_;
};

}  // namespace

std::unique_ptr<Window> Window::open() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  Display* d = XOpenDisplay(name);
  if (!d) return nullptr;
  const int sc = DefaultScreen(d);
  Visual* v = DefaultVisual(d, sc);
  // The image is written as 32-bit 0xRRGGBB pixels: a true-colour display of depth 24 is
  // needed (every current X server offers one).
  if (DefaultDepth(d, sc) < 24 || v->red_mask != 0xFF0000 || v->blue_mask != 0xFF) {
    XCloseDisplay(d);
    return nullptr;
  }
  // Shrunk to 90% of the display, keeping 4:3.
  const int maxW = DisplayWidth(d, sc) * 9 / 10, maxH = DisplayHeight(d, sc) * 9 / 10;
  int w = WIDE, h = HIGH;
  if (w > maxW) {
    h = h * maxW / w;
    w = maxW;
  }
  if (h > maxH) {
    w = w * maxH / h;
    h = maxH;
  }
  return std::make_unique<XWindow>(d, std::max(w, 64), std::max(h, 48));
}

#endif

}  // namespace tv
