// The program started where no window can be shown ends at once with one line that says what to
// set, and status 1: no abort, no core dump.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace {

struct Ended {
  int status;
  std::string errors;
};

// Runs the program with the environment changed by `variables` (arguments of env(1)).
Ended RunWith(const std::string& variables) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + variables +
                              " '" RODTEST_PROGRAM "' 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string errors;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe))
    errors += buffer;
  return {pipe ? pclose(pipe) : -1, errors};
}

TEST(NoDisplay, TheProgramEndsWithOneLineNamingWhatToSetAndStatus1) {
  struct Case {
    std::string variables;
    std::string line;
  };
  const Case cases[] = {
      {"", "No display: set DISPLAY to an X display, or start the window with "
           "scripts/run-window.sh, which runs it on a virtual display\n"},
      {"DISPLAY=:1999", "Cannot open the X display \":1999\" that DISPLAY names: set DISPLAY to a "
                        "running X display, or unset it and start the window with "
                        "scripts/run-window.sh, which runs it on a virtual display\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variables);
    const Ended ended = RunWith(c.variables);
    ASSERT_TRUE(WIFEXITED(ended.status)) << "wait status " << ended.status << "\n" << ended.errors;
    EXPECT_EQ(WEXITSTATUS(ended.status), 1);
    EXPECT_EQ(ended.errors, c.line);
  }
}

} // namespace
