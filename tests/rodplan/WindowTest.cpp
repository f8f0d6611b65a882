// rodplan's window on a virtual X display, driven by real keys, clicks and a drag from another
// program: a plan opened by the command line, by File > Open and by a drop; Save as PDF writes
// the file; a broken plan shows its messages and leaves the plan shown before; the last folder is
// remembered.

#include "Desktop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const std::string Examples = PLAN_EXAMPLES_DIR;

// A program started on the display with its arguments, standard error to a file; ended when the
// test ends, however it ends.
class Started {
public:
  Started(const std::string& display, const std::vector<std::string>& arguments,
          const std::string& config, const std::string& errors) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
      const std::string variable = *entry;
      if (variable.starts_with("DISPLAY=") || variable.starts_with("QT_QPA_PLATFORM=") ||
          variable.starts_with("XDG_CONFIG_HOME="))
        continue;
      variables.push_back(variable);
    }
    variables.push_back("DISPLAY=" + display);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    // The remembered folder goes to a settings file of the test's own.
    variables.push_back("XDG_CONFIG_HOME=" + config);
    std::vector<char*> envp;
    for (std::string& variable : variables)
      envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Started() {
    if (pid_ && !status_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  std::optional<int> WaitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (pid_ && !status_ && std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = status;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return status_;
  }

private:
  pid_t pid_ = 0;
  std::optional<int> status_;
};

std::string ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The lines of the program's standard error about plan files, without Qt's own notes.
std::string PlanLines(const std::string& errors) {
  std::string lines;
  size_t start = 0;
  while (start < errors.size()) {
    const size_t end = std::min(errors.find('\n', start), errors.size());
    const std::string line = errors.substr(start, end - start);
    if (line.starts_with(Examples + "/")) lines += line + "\n";
    start = end + 1;
  }
  return lines;
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// The window's client area in a screenshot, less the menu bar.
QImage ViewOf(const QImage& shot, const WindowGeometry& window) {
  return shot.copy(window.X, window.Y + 40, window.Width, window.Height - 40);
}

class PlanWindow : public ::testing::Test {
protected:
  void SetUp() override {
    const char* display = std::getenv("ROD_X_DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "ROD_X_DISPLAY names no X display";
    display_ = display;
    desktop_.emplace(display_);
    ASSERT_TRUE(folder_.isValid());
    errors_ = folder_.filePath("errors.txt").toStdString();
  }

  // The one visible window titled exactly `title`, within 20 seconds.
  std::string Window(const std::string& title) {
    const std::vector<std::string> windows = desktop_->WaitForWindows(title, 20);
    return windows.size() == 1 ? windows[0] : std::string();
  }

  // Focuses the window and types a key sequence into it.
  void Keys(const std::string& window, const std::string& keys) {
    desktop_->Run("xdotool windowfocus --sync " + window);
    desktop_->Keys(keys);
  }

  // Answers a file dialog: its file name replaced by `path`, then Return.
  void AnswerFileDialog(const std::string& title, const std::string& path) {
    const std::string dialog = Window(title);
    ASSERT_FALSE(dialog.empty()) << "no dialog \"" << title << "\"";
    Keys(dialog, "ctrl+a");
    desktop_->Type(path);
    desktop_->Keys("Return");
  }

  // A screenshot, kept under the build's test output to be looked at.
  QImage Shot(const std::string& name) {
    const std::string shots = std::string(ROD_TEST_OUTPUT_DIR) + "/rodplan-window";
    QDir().mkpath(QString::fromStdString(shots));
    return desktop_->Screenshot(shots + "/" + name + ".png");
  }

  // The window's view once two shots 300 ms apart agree (within 20 seconds): a loaded machine
  // can take longer than any fixed pause to paint a new plan.
  QImage SettledView(const std::string& name, const WindowGeometry& geometry) {
    QImage last = ViewOf(Shot(name), geometry);
    WaitFor(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          const QImage now = ViewOf(Shot(name), geometry);
          const bool settled = now == last;
          last = now;
          return settled;
        },
        20);
    return last;
  }

  std::string display_;
  std::optional<Desktop> desktop_;
  QTemporaryDir folder_;
  std::string errors_;
};

TEST_F(PlanWindow, OpensByCommandLineDialogAndDropSavesAPdfAndKeepsAPlanOverABrokenOne) {
  const std::string config = folder_.filePath("config").toStdString();
  Started program(display_, {RODPLAN_PROGRAM, Examples + "/workshop.json"}, config, errors_);

  // Opened by the command line: the title names the file.
  std::string window = Window("workshop.json - rodplan");
  ASSERT_FALSE(window.empty());
  const WindowGeometry geometry = desktop_->Geometry(window);
  const QImage workshop = SettledView("workshop", geometry);

  // File > Open, by its shortcut and the real file dialog.
  Keys(window, "ctrl+o");
  AnswerFileDialog("Open a plan", Examples + "/inches.json");
  ASSERT_FALSE(Window("inches.json - rodplan").empty());
  WaitFor([&] { return ViewOf(Shot("inches"), geometry) != workshop; }, 20);
  const QImage inches = SettledView("inches", geometry);
  EXPECT_NE(inches, workshop) << "the view did not change for the new plan";
  // The folder of the file opened is remembered.
  QSettings settings(QString::fromStdString(config) + "/RodDisplay/rodplan.conf",
                     QSettings::IniFormat);
  EXPECT_EQ(settings.value("lastDirectory").toString().toStdString(), Examples);

  // A plan that does not fit: its lines in a dialog, the plan shown before stays.
  Keys(window, "ctrl+o");
  AnswerFileDialog("Open a plan", Examples + "/does-not-fit.json");
  const std::string problems = Window("Cannot open does-not-fit.json");
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(WaitFor([&] { return !PlanLines(ReadAll(errors_)).empty(); }, 10));
  EXPECT_EQ(PlanLines(ReadAll(errors_)),
            Examples +
                "/does-not-fit.json:19:5: Pattern 2: the pieces and cuts need 6011 mm, "
                "the stock is 6000 mm\n" +
                Examples +
                "/does-not-fit.json:30:5: Pattern 4: the pieces and cuts need 3014 "
                "mm, the stock is 3000 mm\n");
  Shot("problems");
  Keys(problems, "Return");
  EXPECT_TRUE(WaitFor(
      [&] { return desktop_->WaitForWindows("Cannot open does-not-fit.json", 0).empty(); }, 10));
  EXPECT_FALSE(Window("inches.json - rodplan").empty());
  EXPECT_EQ(SettledView("kept", geometry), inches) << "the plan shown before changed";

  // Save as PDF, by its shortcut and the real file dialog.
  const std::string pdf = folder_.filePath("saved.pdf").toStdString();
  Keys(window, "ctrl+s");
  AnswerFileDialog("Save as PDF", pdf);
  EXPECT_TRUE(WaitFor([&] { return ReadAll(pdf).starts_with("%PDF"); }, 20)) << "no PDF at " << pdf;

  // A file dragged from another program and dropped on the window.
  Started source(display_, {DRAG_SOURCE_PROGRAM, Examples + "/workshop.csv"}, config,
                 folder_.filePath("drag-errors.txt").toStdString());
  const std::string dragWindow = Window("drag source");
  ASSERT_FALSE(dragWindow.empty());
  const WindowGeometry from = desktop_->Geometry(dragWindow);
  desktop_->Run("xdotool mousemove " + std::to_string(from.X + 60) + " " +
                std::to_string(from.Y + 60) + " sleep 0.3 mousedown 1 sleep 0.3");
  for (int step = 1; step <= 10; ++step)
    desktop_->Run(
        "xdotool mousemove " +
        std::to_string(from.X + 60 + (geometry.X + geometry.Width / 2 - from.X - 60) * step / 10) +
        " " +
        std::to_string(from.Y + 60 + (geometry.Y + geometry.Height / 2 - from.Y - 60) * step / 10) +
        " sleep 0.1");
  desktop_->Run("xdotool sleep 0.3 mouseup 1");
  EXPECT_FALSE(Window("workshop.csv - rodplan").empty()) << "the drop did not open the plan";
  Shot("dropped");

  desktop_->Close(window);
  const std::optional<int> status = program.WaitForExit(20);
  ASSERT_TRUE(status.has_value()) << "the program runs on after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

} // namespace
