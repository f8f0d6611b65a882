#pragma once
// UTF-8 as plan files must hold it: the shortest form of each code point, none of the UTF-16
// surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <string_view>

namespace RodDisplay {

// The length of the well-formed sequence that begins at `at` (1 to 4), or 0 where the bytes
// there are not UTF-8.
inline size_t Utf8SequenceAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const size_t left = text.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  auto tail = [&](size_t k) { return k < left && (byte(k) & 0xC0) == 0x80; };
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!tail(1) || !tail(2)) return 0;
    // No overlong form below U+0800, no surrogate U+D800 to U+DFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!tail(1) || !tail(2) || !tail(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    return 4;
  }
  return 0;
}

// Where the first byte that is not UTF-8 stands from `from` on; npos for none.
inline size_t InvalidUtf8At(std::string_view text, size_t from = 0) {
  size_t at = from;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

} // namespace RodDisplay
