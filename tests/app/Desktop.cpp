/*
 * Steers an X display from outside the program under test. Run hands a command line to the shell
 * and returns what it printed; searching, measuring, mouse, keyboard and screenshots are built on
 * it, while Start spawns a process and Close talks to the X server through Xlib. Window ids travel
 * as the decimal text xdotool prints, from WaitForWindows into Geometry and Close. Only the
 * display name is kept between calls.
 */
#include "Desktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <X11/Xlib.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

std::string Desktop::Run(const std::string& command) const {
  // The assignment in front of the command sets DISPLAY for that tool alone; the test's own
  // environment stays as it is.
  std::string line = "DISPLAY=" + display_ + " " + command;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string output;
  char buffer[4096];
  size_t got;
  // Zero comes once the tool has closed its output, so the call blocks until then.
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, got);
  pclose(pipe);
  return output;
}

pid_t Desktop::Start(const std::string& program, const std::string& pathFirst) const {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    // Dropped here because each is added again below; a second entry of the same name would leave
    // it open which one the program reads.
    if (variable.starts_with("DISPLAY=") || variable.starts_with("QT_QPA_PLATFORM=") ||
        variable.starts_with("PATH="))
      continue;
    variables.push_back(variable);
  }
  const char* path = std::getenv("PATH");
  variables.push_back("PATH=" + pathFirst + ":" + (path ? path : "/usr/bin:/bin"));
  variables.push_back("DISPLAY=" + display_);
  variables.push_back("QT_QPA_PLATFORM=xcb");
  std::vector<char*> envp;
  // These pointers reach into the strings of `variables`, which must not grow or go away before
  // the spawn.
  for (std::string& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
    throw std::runtime_error("cannot start " + program);
  return pid;
}

std::vector<std::string> Desktop::WaitForWindows(const std::string& title, double seconds) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::string> windows;
  // The search comes before the clock is read, so even zero seconds gives one try; on a timeout
  // the list returned is empty.
  do {
    // xdotool takes the name as a regular expression; the anchors keep out longer titles that
    // merely contain this one.
    std::istringstream found(Run("xdotool search --onlyvisible --name '^" + title + "$'"));
    for (std::string window; found >> window;)
      windows.push_back(window);
    if (!windows.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return windows;
}

namespace {
// Reads "KEY=value" lines as xdotool's --shell output gives them.
int ShellValue(const std::string& text, const std::string& key) {
  size_t at = text.find(key + "=");
  if (at == std::string::npos) throw std::runtime_error("no " + key + " in: " + text);
  // stoi stops at the line's end: "WIDTH=800" followed by "HEIGHT=600" gives 800 for WIDTH.
  return std::stoi(text.substr(at + key.size() + 1));
}
} // namespace

WindowGeometry Desktop::Geometry(const std::string& window) const {
  std::string shell = Run("xdotool getwindowgeometry --shell " + window);
  return {ShellValue(shell, "X"), ShellValue(shell, "Y"), ShellValue(shell, "WIDTH"),
          ShellValue(shell, "HEIGHT")};
}

WindowGeometry Desktop::Screen() const {
  std::istringstream size(Run("xdotool getdisplaygeometry"));
  WindowGeometry screen;
  size >> screen.Width >> screen.Height;
  return screen;
}

void Desktop::Close(const std::string& window) const {
  ::Display* x = XOpenDisplay(display_.c_str());
  if (!x) throw std::runtime_error("cannot open X display " + display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // With format 32 Xlib takes the data as longs, whatever their size on the platform.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
  // Closing also flushes the queued event to the server; without it the request might never leave
  // this process.
  XCloseDisplay(x);
}

void Desktop::Click(int x, int y) const {
  Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click 1");
}

void Desktop::Keys(const std::string& keys) const {
  Run("xdotool key --delay 50 " + keys);
}

void Desktop::Type(const std::string& text) const {
  Run("xdotool type --delay 50 '" + text + "'");
}

QImage Desktop::Screenshot(const std::string& path) const {
  Run("import -window root '" + path + "'");
  QImage image(QString::fromStdString(path));
  // An image is null when the file is missing or cannot be decoded, so a failed capture surfaces
  // here.
  if (image.isNull()) throw std::runtime_error("no screenshot in " + path);
  return image.convertToFormat(QImage::Format_RGB32);
}

TColor ScreenColor(const QImage& image, int x, int y) {
  return PixelToRGB(image.pixel(x, y));
}

int CountColor(const QImage& image, int left, int top, int width, int height, TColor color) {
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (ScreenColor(image, x, y) == color) ++count;
  return count;
}
