// The live window under an X server (CI starts Xvfb): the raster scaled into it, and key
// presses sent to it by another X client arriving in the key queue.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "graphics_fixture.h"
#include "platform/window.h"

#ifdef TALVERINE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#endif

namespace tv::test {
namespace {

#ifdef TALVERINE_HAVE_X11

// The X display of the window tests. The suite runs with DISPLAY cleared, so that no other
// test's program opens a window (overlapping windows would hide this test's pixels); CI hands
// its private Xvfb over TALVERINE_TEST_DISPLAY (set it to your own display to run these tests).
bool haveDisplay() {
  if (const char* t = std::getenv("TALVERINE_TEST_DISPLAY"); t && *t) setenv("DISPLAY", t, 1);
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// The window tests take turns on the display: two windows at the same place would hide each
// other's pixels from XGetImage.
struct DisplayTurn {
  DisplayTurn() : fd(open("/tmp/talverine-window-tests.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
    if (fd >= 0) flock(fd, LOCK_EX);
  }
  ~DisplayTurn() {
    if (fd >= 0) close(fd);
  }
  DisplayTurn(const DisplayTurn&) = delete;
  DisplayTurn& operator=(const DisplayTurn&) = delete;
  int fd;
};

// Another client of the same display: reads the window's pixels and sends it keys.
struct OtherClient {
  OtherClient() : d(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (d) XCloseDisplay(d);
  }
  uint32_t pixel(unsigned long win, int x, int y) {
    XImage* img = XGetImage(d, win, x, y, 1, 1, AllPlanes, ZPixmap);
    const uint32_t p = img ? static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFF : 0xDEAD;
    if (img) XDestroyImage(img);
    return p;
  }
  void size(unsigned long win, int& w, int& h) {
    XWindowAttributes a;
    XGetWindowAttributes(d, win, &a);
    w = a.width;
    h = a.height;
  }
  void press(unsigned long win, KeySym sym, unsigned state = 0) {
    XKeyEvent e{};
    e.type = KeyPress;
    e.display = d;
    e.window = win;
    e.root = DefaultRootWindow(d);
    e.keycode = XKeysymToKeycode(d, sym);
    e.state = state;
    e.same_screen = True;
    XSendEvent(d, win, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    XSync(d, False);
  }
  // What a window manager sends when the user closes the window.
  void close(unsigned long win) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = win;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    XSendEvent(d, win, False, NoEventMask, &e);
    XSync(d, False);
  }
  Display* d;
};

TEST(WindowTest, ShowsTheRasterScaledAndFeedsItsKeysToTheQueue) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display (TALVERINE_TEST_DISPLAY is not set)";
  const DisplayTurn turn;
  ScreenOptions o = ScreenRig::withFont();
  o.window = true;
  ScreenRig rig("", o);
  EXPECT_FALSE(rig.screen.windowOpen());  // not in a text mode
  SETMODE(rig.screen, 16);                // 640 x 350 EGA
  ASSERT_TRUE(rig.screen.windowOpen());
  const unsigned long win = rig.screen.window()->id();
  for (int16_t y = 0; y < 350; ++y) LINE(rig.screen, y < 175 ? 1 : 14, 0, 639, y, y, 349);
  LINE(rig.screen, 4, 320, 639, 174, 174, 349);  // a red line across the right half
  rig.screen.refreshWindow();

  OtherClient other;
  ASSERT_NE(other.d, nullptr);
  int w = 0, h = 0;
  other.size(win, w, h);
  // 1280 x 960, or smaller on a small display, always 4:3.
  EXPECT_LE(w, 1280);
  EXPECT_EQ(w * 3, h * 4);
  // Upper half yellow (y >= 175 lies in the upper raster rows), lower half blue.
  EXPECT_EQ(other.pixel(win, 10, 10), 0xFFFF55u);
  EXPECT_EQ(other.pixel(win, w - 10, h - 10), 0x0000AAu);
  // Raster row 349 - 174 - 1 = 174: its first window row (at 960 rows, 478).
  const int row = (174 * h + 349) / 350;
  EXPECT_EQ(other.pixel(win, w * 3 / 4, row), 0xAA0000u);
  EXPECT_EQ(other.pixel(win, w / 4, row), 0x0000AAu);
  EXPECT_EQ(other.pixel(win, w * 3 / 4, row - 1), 0xFFFF55u);

  other.press(win, XK_q);
  other.press(win, XK_Up);
  other.press(win, XK_F11);
  other.press(win, XK_Return);
  int16_t ch = -1, scan = -1;
  GETKEY(rig.screen, ch, scan);
  EXPECT_EQ(ch, 'q');
  EXPECT_EQ(scan, 0x10);
  GETKEY(rig.screen, ch, scan);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(scan, 0x48);
  GETKEY(rig.screen, ch, scan);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(scan, 133);
  GETKEY(rig.screen, ch, scan);
  EXPECT_EQ(ch, 13);
  EXPECT_EQ(scan, 0x1C);
  other.press(win, XK_a, ShiftMask);
  int16_t state = 0;
  int16_t none = 1;
  POLLKEY(rig.screen, none, ch, scan);
  EXPECT_EQ(none, 0);
  SHIFTST(rig.screen, state);
  EXPECT_EQ(state & 0x02, 0x02);
}

TEST(WindowTest, ClosedByTheUserTheProgramCarriesOnWithoutIt) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display (TALVERINE_TEST_DISPLAY is not set)";
  const DisplayTurn turn;
  ScreenOptions o = ScreenRig::withFont();
  o.window = true;
  ScreenRig rig("z", o);
  SETMODE(rig.screen, 18);
  ASSERT_TRUE(rig.screen.windowOpen());
  OtherClient other;
  other.close(rig.screen.window()->id());
  int16_t ch = 0, scan = 0;
  GETKEY(rig.screen, ch, scan);  // the key comes from the input as without a window
  EXPECT_EQ(ch, 'z');
  EXPECT_FALSE(rig.screen.windowOpen());
  SETMODE(rig.screen, 16);  // and it does not come back
  EXPECT_FALSE(rig.screen.windowOpen());
}

TEST(WindowTest, WithoutADisplayTheScreenRunsHeadless) {
  const char* saved = std::getenv("DISPLAY");
  const std::string keep = saved ? saved : "";
  unsetenv("DISPLAY");
  ScreenOptions o = ScreenRig::withFont();
  o.window = true;
  ScreenRig rig("x", o);
  SETMODE(rig.screen, 18);
  EXPECT_FALSE(rig.screen.windowOpen());
  LINE(rig.screen, 3, 0, 100, 0, 100, 479);
  int16_t ch = 0, scan = 0;
  GETKEY(rig.screen, ch, scan);
  EXPECT_EQ(ch, 'x');
  if (saved) setenv("DISPLAY", keep.c_str(), 1);
}

#endif

}  // namespace
}  // namespace tv::test
