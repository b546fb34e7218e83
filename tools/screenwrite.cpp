/*
 * Turns each accepted piece of the layout into complete text lines and hands them to part, which
 * writes and flushes them together. The caller must keep the order screen, xAxis, yAxis for the
 * left, yAxis for the right, texts, end, close: nothing here checks it, and the two y-axes differ
 * in the file only by position.
 */
#include "tools/screenwrite.h"

#include <system_error>

#include "common/stop.h"

namespace tv {

namespace {

std::string crlf(const std::string& line) { return line + "\r\n"; }

}  // namespace

std::string INTAXISLINE(const IntAxisLine& a) {
  const std::string line = fx::record<kIntAxisLine>(int32_t{a.LO}, int32_t{a.HI}, int32_t{a.STEP},
                                                    int32_t{0}, a.SCALE, a.OFFSET);
  // An asterisk marks a value too wide for its column, so the whole line is given up.
  return line.find('*') == std::string::npos ? line : std::string();
}

bool ScreenFileWriter::open(const std::filesystem::path& path, const std::string& shown) {
  why_.clear();
  // Written in place, so that the parts accepted so far are in the file whatever ends the
  // program later: opened for adding, then emptied.
  if (!out_.open(path, shown, true)) {
    why_ = out_.why();
    return false;
  }
  // (A device or a pipe under the name is written as it is.)
  std::error_code ec;
  // Emptied only once the open has succeeded; a failure here discards the output and is reported
  // like a failed open.
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::resize_file(path, 0, ec);
  if (ec) {
    out_.discard();
    // The reason starts with a blank because the designer cuts off its first character before
    // showing it.
    why_ = " " + shown + ": " + ec.message();
    return false;
  }
  return true;
}

void ScreenFileWriter::part(const std::string& lines) {
  out_.put(lines);
  out_.flush();
}

std::string ScreenFileWriter::axisLines(const AxisNumbering& a) {
  // The kind line comes first and tells whether a numbering line follows; kind 0 has none.
  std::string s = crlf(fx::record<kKindLine>(int32_t{a.kind}));
  if (a.kind == 1) {
    const std::string line = INTAXISLINE(a.integer);
    if (line.empty())
      fail({" The axis numbering does not fit its columns: " +
            fx::record<kIntAxisLine>(int32_t{a.integer.LO}, int32_t{a.integer.HI},
                                     int32_t{a.integer.STEP}, int32_t{0}, a.integer.SCALE,
                                     a.integer.OFFSET)});
    s += crlf(line);
  } else if (a.kind == 2) {
    // Free form: three reals and the number of decimals.
    s +=
        crlf(fx::FreeLine() << a.real.LOWER << a.real.UPPER << a.real.STEP << int32_t{a.real.NDEC});
  }
  return s;
}

void ScreenFileWriter::screen(const ScreenLimits& l) {
  part(crlf(fx::record<kScreenLine>(int32_t{l.MODE}, int32_t{l.XMIN}, int32_t{l.YMIN},
                                    int32_t{l.XMAX}, int32_t{l.YMAX})));
}

void ScreenFileWriter::xAxis(const ScreenGdb& g, const AxisNumbering& x) {
  // Both pieces are built before part is called, so a numbering that fails leaves no GDB line
  // behind.
  part(crlf(fx::record<kGdbLine>(int32_t{g.GX1}, int32_t{g.GY1}, int32_t{g.GX2}, int32_t{g.GY2})) +
       axisLines(x));
}

void ScreenFileWriter::yAxis(const AxisNumbering& y) { part(axisLines(y)); }

void ScreenFileWriter::text(const ScreenText& t) {
  // Flag and text go out as one part, so a 1 is not flushed without its text.
  part(crlf(fx::record<kFlagLine>(int32_t{1})) +
       crlf(fx::record<kTextLine>(int32_t{t.X}, int32_t{t.Y}, t.TEXT, int32_t{t.DIREC},
                                  int32_t{t.LENGTH}, int32_t{t.HEIGHT}, int32_t{t.COLOR})));
}

void ScreenFileWriter::end() { part(crlf(fx::record<kFlagLine>(int32_t{0}))); }

void ScreenFileWriter::close() { out_.close(); }

}  // namespace tv
