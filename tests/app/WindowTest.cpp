// The real program on a virtual X display, driven with the mouse as a user would. Where to click
// and where to look comes from a model of the same window built from the same stored layout.

#include "Desktop.h"
#include "MakerUrl.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/wait.h>

namespace {

const std::string Title = "Test TRod and TDisplayPattern components";
constexpr TColor Cream = 0xD2FFFF;
constexpr TColor Green = 0x00C000;

// The program under test; ended when the test ends, however it ends.
class Running {
public:
  explicit Running(pid_t pid) : pid_(pid) {}
  ~Running() {
    if (status_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // The exit status once the program has ended within `seconds`; empty if it runs on.
  std::optional<int> WaitForExit(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (!status_ && std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    return status_;
  }

private:
  pid_t pid_;
  std::optional<int> status_;
};

struct Area {
  int Left, Top, Width, Height;
  int CentreX() const { return Left + Width / 2; }
  int CentreY() const { return Top + Height / 2; }
};

// Where a control of the model window lies on the screen, the window's client area at `origin`.
Area OnScreen(const TControl* control, const WindowGeometry& origin) {
  Area area{control->Left(), control->Top(), control->Width(), control->Height()};
  for (const TWinControl* parent = control->Parent(); !parent->IsTopLevelWindow();
       parent = parent->Parent()) {
    int border = dynamic_cast<const TScrollBox*>(parent) ? TScrollBox::BorderWidth : 0;
    area.Left += parent->Left() + border;
    area.Top += parent->Top() + border;
  }
  area.Left += origin.X;
  area.Top += origin.Y;
  return area;
}

int Count(const QImage& shot, const Area& area, TColor color) {
  return CountColor(shot, area.Left, area.Top, area.Width, area.Height, color);
}

class Session {
public:
  Session(const Desktop& desktop, std::string folder)
      : desktop_(desktop), folder_(std::move(folder)) {}

  // Screenshots until `ready` holds for one (or `seconds` pass); saves the last as `name`.
  QImage ShotWhen(const std::string& name, const std::function<bool(const QImage&)>& ready,
                  double seconds = 10) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    QImage shot;
    do {
      shot = desktop_.Screenshot(folder_ + "/" + name + ".png");
      if (ready(shot)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < deadline);
    return shot;
  }

private:
  const Desktop& desktop_;
  std::string folder_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

} // namespace

// Started and closed at once, in the session a user has (the desktop bus included, when there
// is one), the program ends normally: in a sanitizer build, with no leak of its own.
TEST(RealWindow, AStartAndACloseEndWithStatus0) {
  const char* display = std::getenv("ROD_X_DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "ROD_X_DISPLAY names no X display";
  Desktop desktop(display);
  Running program(desktop.Start(RODTEST_PROGRAM, "/usr/bin"));
  std::vector<std::string> windows = desktop.WaitForWindows(Title, 20);
  ASSERT_EQ(windows.size(), 1u);
  desktop.Close(windows[0]);
  std::optional<int> status = program.WaitForExit(20);
  ASSERT_TRUE(status.has_value()) << "the program runs on after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

TEST(RealWindow, StartsCentredAndRunsEveryCommandUnderTheMouse) {
  const char* display = std::getenv("ROD_X_DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "ROD_X_DISPLAY names no X display";
  Desktop desktop(display);

  // A stand-in for the desktop's opener that writes down what it was given.
  const std::string folder = std::string(ROD_TEST_OUTPUT_DIR) + "/window";
  const std::string opened = folder + "/opened.txt";
  std::filesystem::create_directories(folder + "/bin");
  std::filesystem::remove(opened);
  {
    std::ofstream opener(folder + "/bin/xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << opened << "'\n";
  }
  std::filesystem::permissions(folder + "/bin/xdg-open", std::filesystem::perms::owner_all);

  TForm1 model(nullptr);
  Running program(desktop.Start(RODTEST_PROGRAM, folder + "/bin"));
  std::vector<std::string> windows = desktop.WaitForWindows(Title, 20);
  ASSERT_EQ(windows.size(), 1u);
  const WindowGeometry window = desktop.Geometry(windows[0]);
  const WindowGeometry screen = desktop.Screen();
  Session session(desktop, folder);
  auto at = [&](const TControl* control) { return OnScreen(control, window); };

  // The client area has the stored size less the frame, and the window is centred on the
  // screen up to the frame that a window manager would put around it.
  EXPECT_EQ(window.Width, 792);
  EXPECT_EQ(window.Height, 563);
  EXPECT_LE(std::abs(window.X + window.Width / 2 - screen.Width / 2), TForm::FrameWidth);
  EXPECT_LE(std::abs(window.Y + window.Height / 2 - screen.Height / 2), TForm::CaptionHeight);

  // Start-up: a blank white Image1, Image2 in the window's colour, the cream swatch.
  const Area image1 = at(model.Image1), image2 = at(model.Image2), swatch = at(model.Panel2);
  QImage shot = session.ShotWhen("startup", [&](const QImage& s) {
    return Count(s, image1, clWhite) == image1.Width * image1.Height;
  });
  EXPECT_EQ(Count(shot, image1, clWhite), image1.Width * image1.Height);
  const TColor face = ScreenColor(shot, window.X + 4, window.Y + 100);
  EXPECT_EQ(Count(shot, image2, face), image2.Width * image2.Height);
  EXPECT_EQ(ScreenColor(shot, swatch.Left + 5, swatch.CentreY()), Cream);
  shot.copy(window.X, window.Y, window.Width, window.Height)
      .save(QString::fromStdString(folder + "/window-startup.png"));

  // The draw command: a red rod on the right, an aqua one on the left.
  desktop.Click(at(model.DrawRodsBtn).CentreX(), at(model.DrawRodsBtn).CentreY());
  shot = session.ShotWhen("rods", [&](const QImage& s) {
    return Count(s, image1, clRed) > 0 && Count(s, image2, clAqua) > 0;
  });
  EXPECT_GT(Count(shot, image1, clRed), 0);
  EXPECT_GT(Count(shot, image2, clAqua), 0);

  // Five pattern displays; the model, clicked alike, says where each one's rod is now.
  const Area addButton = at(model.StockDisplayBtn);
  for (int k = 0; k < 5; ++k) {
    desktop.Click(addButton.CentreX(), addButton.CentreY());
    model.StockDisplayBtn->Click();
  }
  const Area box = at(model.ScrollBox1);
  std::vector<Area> rods;
  for (int32_t i = 0; i < model.ScrollBox1->ControlCount(); ++i) {
    auto* display = dynamic_cast<TDisplayPattern*>(model.ScrollBox1->Controls(i));
    if (display && display->Top() >= 0) rods.push_back(at(display->Rod));
  }
  ASSERT_EQ(rods.size(), 3u);
  shot = session.ShotWhen("patterns",
                          [&](const QImage& s) { return Count(s, rods.back(), Cream) > 0; });
  for (const Area& rod : rods)
    EXPECT_GT(Count(shot, rod, Cream), 0);

  // The colour command: the real colour dialog, answered in its HTML field.
  desktop.Click(at(model.ChooseColorBtn).CentreX(), at(model.ChooseColorBtn).CentreY());
  std::vector<std::string> dialogs = desktop.WaitForWindows("Select Color", 10);
  ASSERT_EQ(dialogs.size(), 1u);
  desktop.Run("xdotool windowfocus --sync " + dialogs[0]);
  desktop.Keys("alt+h ctrl+a");
  desktop.Type("#00c000");
  desktop.Keys("Return");
  shot = session.ShotWhen("colour", [&](const QImage& s) {
    return ScreenColor(s, swatch.Left + 5, swatch.CentreY()) == Green;
  });
  EXPECT_EQ(ScreenColor(shot, swatch.Left + 5, swatch.CentreY()), Green);

  // A sixth display takes the new colour; the ones before keep theirs.
  desktop.Click(addButton.CentreX(), addButton.CentreY());
  model.StockDisplayBtn->Click();
  rods.clear();
  for (int32_t i = 0; i < model.ScrollBox1->ControlCount(); ++i) {
    auto* display = dynamic_cast<TDisplayPattern*>(model.ScrollBox1->Controls(i));
    if (display && display->Top() >= 0) rods.push_back(at(display->Rod));
  }
  ASSERT_EQ(rods.size(), 3u);
  shot = session.ShotWhen("patterns-coloured",
                          [&](const QImage& s) { return Count(s, rods.back(), Green) > 0; });
  EXPECT_GT(Count(shot, rods.back(), Green), 0);
  EXPECT_EQ(Count(shot, rods.back(), Cream), 0);
  EXPECT_GT(Count(shot, rods.front(), Cream), 0);
  shot.copy(window.X, window.Y, window.Width, window.Height)
      .save(QString::fromStdString(folder + "/window-patterns.png"));

  // Clear empties the box.
  desktop.Click(at(model.ClearBtn).CentreX(), at(model.ClearBtn).CentreY());
  shot = session.ShotWhen("cleared", [&](const QImage& s) {
    return Count(s, box, Cream) == 0 && Count(s, box, Green) == 0;
  });
  EXPECT_EQ(Count(shot, box, Cream), 0);
  EXPECT_EQ(Count(shot, box, Green), 0);

  // The credit line hands the configured address, alone, to the opener.
  desktop.Click(at(model.StaticText1).CentreX(), at(model.StaticText1).CentreY());
  for (int i = 0; i < 50 && !std::filesystem::exists(opened); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ReadFile(opened), "1\n" + std::string(MakerUrl) + "\n");

  // Closing the window ends the program normally (and, in a sanitizer build, leak-free).
  desktop.Close(windows[0]);
  std::optional<int> status = program.WaitForExit(20);
  ASSERT_TRUE(status.has_value()) << "the program runs on after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}
