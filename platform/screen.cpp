#include "platform/screen.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <istream>

#include "common/stop.h"
#include "platform/dossearch.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "platform/window.h"

namespace tv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto WINDOW_PERIOD = std::chrono::milliseconds(40);  // redraw while drawing
constexpr int LONE_ESC_MS = 50;  // an Esc with nothing after it this long is the Esc key

// The standard 16 colours of CGA, EGA and VGA text and graphics.
constexpr uint32_t COLOURS16[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// ANSI colour numbers of the PC's eight base colours (the PC counts blue first, ANSI red).
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::filesystem::path besideExecutable(const char* name) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path() / name;
}

}  // namespace

ScreenOptions programScreen() {
  ScreenOptions o;
  o.pictureDir = ".";
  const char* display = std::getenv("DISPLAY");
  o.window = display && *display;
  o.terminalKeys = stdinIsTerminal();
  o.ansi = stdoutIsTerminal();
  o.installedFont = besideExecutable("letters");
  return o;
}

std::string TextScreen::rowText(int r) const {
  std::string s(COLS, ' ');
  for (int c = 0; c < COLS; ++c) s[c] = at(r, c).ch;
  return s;
}

void TextScreen::clear() {
  cells.fill(TextCell{});
  row = col = 0;
}

Screen::Screen(Console& con, ScreenOptions options)
    : con_(con),
      opt_(std::move(options)),
      memory_((1u << 20) + (1u << 16), 0),
      search_(std::make_unique<DirSearch>()) {
  con_.setWaitHook([this] { waitPoint(); });
}

Screen::~Screen() {
  con_.setWaitHook({});
  try {
    finish();
  } catch (const ProgramStop& stop) {
    for (const auto& line : stop.lines) std::cerr << line << '\n';
  }
}

void Screen::setMode(int16_t mode) {
  if (graphics() && changed_) savePicture();
  mode_ = mode;
  const VideoMode* m = graphicsMode(mode);
  width_ = m ? m->width : 0;
  height_ = m ? m->height : 0;
  colourMask_ = m ? static_cast<uint8_t>(m->colours - 1) : 0;
  raster_.assign(static_cast<size_t>(width_) * height_, 0);
  changed_ = false;
  text_.clear();
  fontRead = false;  // a new screen reads the font file again
  if (opt_.ansi) con_.write("\x1b[0m\x1b[2J\x1b[H");
  // The window opens with the first graphics mode (a text-only run shows none) and, once
  // closed by the user, stays closed.
  if (opt_.window && !windowTried_ && graphics()) {
    windowTried_ = true;
    window_ = Window::open();
  }
  refreshWindow();
}

uint8_t Screen::pixel(int32_t col, int32_t row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
  return raster_[static_cast<size_t>(row) * width_ + col];
}

std::vector<uint32_t> Screen::palette() const {
  switch (mode_) {
    case 4:
      return {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};  // cyan, magenta, white
    case 5:
      return {0x000000, 0x55FFFF, 0xFF5555, 0xFFFFFF};  // cyan, red, white
    case 6:
    case 15:
      return {0x000000, 0xFFFFFF};
    default:
      return {std::begin(COLOURS16), std::end(COLOURS16)};
  }
}

void Screen::showText(int r0, int c0, int r1, int c1) {
  if (!opt_.ansi) return;
  std::string out;
  int shown = -1;
  for (int r = r0; r <= r1; ++r) {
    out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c0 + 1) + "H";
    for (int c = c0; c <= c1; ++c) {
      const TextCell& cell = text_.at(r, c);
      if (cell.attr != shown) {
        shown = cell.attr;
        out += "\x1b[0;" + std::to_string(30 + ANSI_OF_PC[shown & 7]) + ";" +
               std::to_string(40 + ANSI_OF_PC[(shown >> 4) & 7]);
        if (shown & 8) out += ";1";
        if (shown & 0x80) out += ";5";
        out += 'm';
      }
      out += cell.ch;
    }
  }
  out += "\x1b[0m";
  con_.write(out);
  showCursor();
}

void Screen::showCursor() {
  if (!opt_.ansi) return;
  con_.write("\x1b[" + std::to_string(text_.row + 1) + ";" + std::to_string(text_.col + 1) + "H" +
             ((text_.shapeTop & 0x20) ? "\x1b[?25l" : "\x1b[?25h"));
}

// ---- keyboard ----

Key Screen::readKey() {
  waitPoint();
  for (;;) {
    if (window_ && !window_->pump(keys_, shift_)) window_.reset();
    if (!keys_.empty()) {
      const Key k = keys_.front();
      keys_.pop_front();
      return k;
    }
    Key k;
    if (opt_.terminalKeys) {
      if (readTerminalKey(k)) return k;
      continue;  // the window had a key first
    }
    if (readScriptKey(k)) return k;
    fail({" Console input ended while waiting for a key"});
  }
}

// Keys typed ahead or scripted: the bytes of the console's input.
bool Screen::readScriptKey(Key& key) {
  std::istream& in = con_.in();
  const ByteSource src{[&in] { return in.get(); }, [&in] { return in.peek(); }};
  return decodeKey(src, key);
}

// Keys from the terminal in raw mode; false with the key queue filled when the window
// delivered a key first, false with the queue empty at the end of input.
bool Screen::readTerminalKey(Key& key) {
  if (con_.in().rdbuf()->in_avail() > 0) return readScriptKey(key);
  RawTerminal raw;
  const int windowFd = window_ ? window_->fd() : -1;
  int pending = -3;
  bool fromWindow = false;
  auto next = [&] {
    if (pending != -3) {
      const int b = pending;
      pending = -3;
      return b;
    }
    for (;;) {
      const int b = readTerminalByte(-1, windowFd);
      if (b != -2) return b;
      if (!window_->pump(keys_, shift_)) {
        window_.reset();
        return readTerminalByte(-1);
      }
      if (!keys_.empty()) {
        fromWindow = true;
        return -1;
      }
    }
  };
  auto following = [&] {
    if (pending == -3) pending = readTerminalByte(LONE_ESC_MS);
    return pending;
  };
  const bool got = decodeKey(ByteSource{next, following}, key);
  if (fromWindow) return false;
  if (!got) {
    con_.checkInterrupt();  // a key wait cut short by Ctrl-C ends as the interrupt
    fail({" Console input ended while waiting for a key"});
  }
  return true;
}

// A key that can be read without waiting is decoded into the queue (the BIOS shows it
// before it is taken).
bool Screen::keyWaiting() {
  if (window_ && !window_->pump(keys_, shift_)) window_.reset();
  if (!keys_.empty()) return true;
  Key k;
  if (con_.in().rdbuf()->in_avail() > 0) {
    if (readScriptKey(k)) keys_.push_back(k);
  } else if (opt_.terminalKeys) {
    RawTerminal raw;
    if (terminalHasInput() && readTerminalKey(k)) keys_.push_back(k);
  } else if (con_.in().peek() != std::char_traits<char>::eof()) {
    if (readScriptKey(k)) keys_.push_back(k);
  }
  return !keys_.empty();
}

Key Screen::peekKey() const { return keys_.empty() ? Key{} : keys_.front(); }

// ---- DOS memory ----

uint8_t* Screen::memory(uint16_t segment, uint16_t offset) {
  const uint32_t linear = ((static_cast<uint32_t>(segment) << 4) + offset) & 0xFFFFF;
  return &memory_[linear];
}

// ---- pictures and window ----

void Screen::waitPoint() {
  if (graphics() && changed_) savePicture();
  refreshWindow();
  con_.flush();
}

std::filesystem::path Screen::savePicture() {
  changed_ = false;
  if (opt_.pictureDir.empty() || !graphics()) return {};
  char name[32];
  std::snprintf(name, sizeof name, "SCREEN%02zu.PNG", pictures_.size() + 1);
  const auto path = opt_.pictureDir / name;
  const std::string error = writePng(path, raster_, width_, height_, palette());
  if (!error.empty())
    fail({" The picture " + path.string() + " cannot be written (" + error + ")"});
  pictures_.push_back(path);
  return path;
}

void Screen::finish() {
  if (graphics() && changed_) savePicture();
}

void Screen::refreshWindow() {
  if (!window_) return;
  if (!window_->pump(keys_, shift_)) {
    window_.reset();
    return;
  }
  window_->show(raster_, width_, height_, palette());
  shownAt_ = Clock::now().time_since_epoch().count();
  burst_ = 0;
}

void Screen::pixelBurst() {
  burst_ = 0;
  const Clock::duration since(Clock::now().time_since_epoch().count() - shownAt_);
  if (since >= WINDOW_PERIOD) refreshWindow();
}

}  // namespace tv
