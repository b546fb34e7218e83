// The emulated PC behind the graphics kernel: one video adapter (mode, raster, palette), the
// 80 x 25 text screen, the keyboard queue and the piece of DOS memory the directory search
// uses. A program owns one Screen; nothing here is shared between two of them.
//
// The screen is made visible in two ways, both refreshed from the raster, never per pixel:
// - pictures: whenever the program waits for a key or a line in a graphics mode, leaves a
//   graphics mode, or ends in one, a raster that changed since the last picture is written as
//   SCREEN01.PNG, SCREEN02.PNG, ... (numbered afresh by every run) in the picture directory;
// - a live window (Xlib), when asked for and a display is available; its key presses join the
//   same key queue as the terminal's or the script's.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"

namespace tv {

// How a screen is shown and where its keys come from.
struct ScreenOptions {
  std::filesystem::path pictureDir;  // SCREENnn.PNG are written here; empty: no pictures
  bool window = false;  // a live window from the first graphics mode, when DISPLAY names a display
  bool terminalKeys = false;            // single keys from the terminal (fd 0) in raw mode
  bool ansi = false;                    // text-screen routines drive the terminal (ANSI)
  std::filesystem::path installedFont;  // the font file shipped beside the programs
};

// The options of a program started from a shell: pictures in the working directory, a
// window when DISPLAY is set, raw keys when standard input is a terminal, ANSI cursor
// movement when standard output is one, the font beside the executable.
ScreenOptions programScreen();

// One key as the BIOS keyboard service returns it: the character code (0 for the extended
// keys: arrows, function keys, ...) and the PC scan code.
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
};

// One character cell of the text screen: the character and its display attribute
// (low nibble foreground, bits 4-6 background, bit 7 blink; 07h = light grey on black).
struct TextCell {
  char ch = ' ';
  uint8_t attr = 7;
};

// The 80 x 25 text screen of video page 0, rows and columns 0-based as the BIOS counts.
struct TextScreen {
  static constexpr int ROWS = 25, COLS = 80;
  std::array<TextCell, ROWS * COLS> cells{};
  int16_t row = 0, col = 0;               // cursor position
  uint8_t shapeTop = 6, shapeBottom = 7;  // cursor scan lines (CH, CL of 10h/01h)
  TextCell& at(int r, int c) { return cells[r * COLS + c]; }
  const TextCell& at(int r, int c) const { return cells[r * COLS + c]; }
  std::string rowText(int r) const;  // the 80 characters of row r
  void clear();
};

class Window;
struct DirSearch;

class Screen {
 public:
  explicit Screen(Console& con, ScreenOptions options = {});
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Console& console() { return con_; }
  const ScreenOptions& options() const { return opt_; }

  // --- video adapter (BIOS 10h) ---
  int16_t mode() const { return mode_; }  // 3 (colour text) when the program starts
  bool graphics() const { return width_ > 0; }
  int16_t width() const { return width_; }    // raster columns (0 in a text mode)
  int16_t height() const { return height_; }  // raster rows
  // Sets a mode: the picture of a graphics mode being left is saved, then the raster and the
  // text screen are cleared.
  void setMode(int16_t mode);
  // Writes one pixel (10h/0Ch): off-raster points are dropped; the colour is masked to the
  // mode's colour bits, and with bit 7 set it is combined with the pixel by exclusive or.
  void writePixel(int32_t col, int32_t row, int32_t colour) {
    if (static_cast<uint32_t>(col) >= static_cast<uint32_t>(width_) ||
        static_cast<uint32_t>(row) >= static_cast<uint32_t>(height_))
      return;
    uint8_t& p = raster_[static_cast<size_t>(row) * width_ + col];
    const uint8_t c = static_cast<uint8_t>(colour) & colourMask_;
    p = (colour & 0x80) ? (p ^ c) : c;
    changed_ = true;
    if (trace_) trace_->push_back({col, row});
    if (window_ && ++burst_ >= BURST) pixelBurst();
  }
  // Tests: every pixel written on the raster from now on is recorded in order (nullptr: off).
  void traceTo(std::vector<std::array<int32_t, 2>>* trace) { trace_ = trace; }
  uint8_t pixel(int32_t col, int32_t row) const;  // colour number; 0 off the raster
  const std::vector<uint8_t>& raster() const { return raster_; }
  std::vector<uint32_t> palette() const;  // 0xRRGGBB of each colour number of the mode

  // --- text screen ---
  TextScreen& text() { return text_; }
  const TextScreen& text() const { return text_; }
  // Shows rows r0..r1, columns c0..c1 of the text model on the terminal (ANSI), then puts
  // the terminal's cursor where the model's is; nothing without ANSI output.
  void showText(int r0, int c0, int r1, int c1);
  void showCursor();

  // --- keyboard (BIOS 16h) ---
  // Waits for a key: the picture and the window are brought up to date first. The end of
  // input stops the program with " Console input ended while waiting for a key".
  Key readKey();
  bool keyWaiting();    // a key can be read without waiting
  Key peekKey() const;  // the key keyWaiting found, not yet taken
  uint8_t shiftState() const { return shift_; }
  void pushKey(Key key) { keys_.push_back(key); }  // window key presses

  // --- DOS memory (for 21h): one megabyte addressed by segment and offset ---
  uint8_t* memory(uint16_t segment, uint16_t offset);
  uint16_t dataSegment() const { return DATA_SEGMENT; }
  uint16_t dtaSegment = DATA_SEGMENT, dtaOffset = 0x0080;  // disk transfer address
  DirSearch& searches() { return *search_; }
  // The kernel's own state between calls.
  uint8_t lastAttribute = 7;                         // the attribute SETATTR used last
  uint16_t savedDtaSegment = 0, savedDtaOffset = 0;  // FILEINFO's caller's transfer address

  // --- pictures and window ---
  // A key or line wait: a changed graphics raster is saved as a picture and shown.
  void waitPoint();
  // Writes the raster as the next SCREENnn.PNG (if pictures are on); returns its path.
  std::filesystem::path savePicture();
  // The program ends: a changed raster is saved; a write failure stops the program.
  void finish();
  const std::vector<std::filesystem::path>& pictures() const { return pictures_; }
  bool windowOpen() const { return window_ != nullptr; }
  Window* window() { return window_.get(); }
  void refreshWindow();  // shows the raster in the window now

  // The font file for LETTER: the working directory's `letters`, else the installed copy.
  const std::filesystem::path& installedFont() const { return opt_.installedFont; }
  bool fontMissingReported = false;
  // LETTER's copy of the font file, read with the first character of a graphics mode.
  std::string font;
  bool fontRead = false;

 private:
  static constexpr uint16_t DATA_SEGMENT = 0x1000;
  static constexpr uint32_t BURST = 1u << 16;  // pixel writes between window refresh checks
  void pixelBurst();
  bool readScriptKey(Key& key);
  bool readTerminalKey(Key& key);

  Console& con_;
  ScreenOptions opt_;
  int16_t mode_ = 3;
  int16_t width_ = 0, height_ = 0;
  uint8_t colourMask_ = 0;
  std::vector<uint8_t> raster_;
  bool changed_ = false;
  std::vector<std::array<int32_t, 2>>* trace_ = nullptr;
  uint32_t burst_ = 0;
  int64_t shownAt_ = 0;  // steady-clock ticks of the last window redraw
  TextScreen text_;
  std::deque<Key> keys_;
  uint8_t shift_ = 0;
  std::vector<uint8_t> memory_;
  std::unique_ptr<DirSearch> search_;
  std::vector<std::filesystem::path> pictures_;
  std::unique_ptr<Window> window_;
  bool windowTried_ = false;
};

}  // namespace tv
