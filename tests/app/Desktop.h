#pragma once
// Drives a virtual X display from a test: runs the real program on it, finds and measures its
// window, moves and clicks the mouse, types, and takes screenshots.

#include <RodDisplay/platform/graphics/Color.h>

#include <QImage>

#include <string>
#include <sys/types.h>
#include <vector>

using namespace RodDisplay;

struct WindowGeometry {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

class Desktop {
public:
  explicit Desktop(std::string display) : display_(std::move(display)) {}

  // Runs an X tool with DISPLAY set to this desktop; returns its standard output.
  std::string Run(const std::string& command) const;

  // Starts `program` on this desktop with the Qt platform for X and `pathFirst` put first on
  // PATH; returns its process id.
  pid_t Start(const std::string& program, const std::string& pathFirst) const;

  // The visible windows titled exactly `title`, waiting up to `seconds` for one to appear.
  std::vector<std::string> WaitForWindows(const std::string& title, double seconds) const;
  WindowGeometry Geometry(const std::string& window) const;
  // Width and height of the screen.
  WindowGeometry Screen() const;

  // Asks the window to close, as a window manager's close button does.
  void Close(const std::string& window) const;

  void Click(int x, int y) const;
  void Keys(const std::string& keys) const;
  void Type(const std::string& text) const;

  QImage Screenshot(const std::string& path) const;

private:
  std::string display_;
};

// The colour (0x00BBGGRR) of a screenshot pixel.
TColor ScreenColor(const QImage& image, int x, int y);
// How many pixels of exactly `color` the rectangle holds.
int CountColor(const QImage& image, int left, int top, int width, int height, TColor color);
