#pragma once
// What the fuzzers share: failing loudly, reading an input as numbers and texts, the running
// application that Qt's font engine needs, and the line number that a layout error names.

#include <RodDisplay/platform/qtdraw/QtFontEngine.h>

#include <QGuiApplication>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// A broken property: the fuzzer stops here, and libFuzzer keeps the input that showed it.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
  std::abort();
}

// The input read front to back as little-endian numbers and short texts; past its end every
// byte reads as zero, so that any input is a whole run.
class Input {
public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint32_t Take(size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
      value |= uint32_t{Byte()} << (8 * i);
    return value;
  }
  // A length byte, then that many bytes.
  std::string Text() {
    std::string text(Take(1), '\0');
    for (char& c : text)
      c = static_cast<char>(Byte());
    return text;
  }
  bool Empty() const { return at_ >= size_; }

private:
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Text is measured and drawn by Qt's font engine, which needs a running application.
inline void StartQtApplication(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication application(*argc, *argv);
  RodDisplay::UseQtFonts();
}

// A message "Layout line N: text", taken apart; nothing when the message has another form.
struct LayoutMessage {
  int64_t Line;
  std::string_view Text;
};

inline std::optional<LayoutMessage> ReadLayoutMessage(std::string_view message) {
  constexpr std::string_view prefix = "Layout line ";
  if (message.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  size_t end = prefix.size();
  int64_t line = 0;
  for (; end < message.size() && message[end] >= '0' && message[end] <= '9' && line <= INT32_MAX;
       ++end)
    line = line * 10 + (message[end] - '0');
  if (end == prefix.size() || message.compare(end, 2, ": ") != 0) return std::nullopt;
  return LayoutMessage{line, message.substr(end + 2)};
}

} // namespace fuzz
