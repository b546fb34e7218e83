// screenview, the layout viewer: draws a screen-information file as it was designed, without
// data (the box, the numbered axes, the texts), with the graph frame's own drawing and the
// layout tools' rules, so that a layout can be looked at before a season is plotted with it.
#pragma once
#include <filesystem>

#include "platform/screen.h"

namespace tv {

// Asks for the file (in dir when its name is relative), draws it, pauses, and leaves the
// screen in the colour text mode. A damaged file ends the program with the reader's message
// naming the file, the line and the field.
void SCREENVIEW(Screen& screen, const std::filesystem::path& dir = {});

}  // namespace tv
