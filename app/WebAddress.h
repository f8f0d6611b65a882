#pragma once
// The one kind of address the credit line may hand to the desktop's opener: an http or https
// address of the characters RFC 3986 allows in one, so that nothing else (a file, a program, an
// option) can be opened through it. Of those, ";" and quotes are refused too, since a shell or a
// CMake list would read them as their own, and every "%" starts an escape of two hex digits.
// WebAddress.cmake checks the same when the program is configured.

#include <string_view>

constexpr bool IsWebAddressChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~:/?#@!$&()*+,=").find(c) != std::string_view::npos;
}

constexpr bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// "http://" or "https://", a host name, an optional port, then an optional path, query or
// fragment.
constexpr bool IsWebAddress(std::string_view text) {
  std::string_view rest;
  if (text.starts_with("https://")) {
    rest = text.substr(8);
  } else if (text.starts_with("http://")) {
    rest = text.substr(7);
  } else {
    return false;
  }
  size_t hostEnd = 0;
  while (hostEnd < rest.size() && IsHostChar(rest[hostEnd]))
    ++hostEnd;
  if (hostEnd == 0) return false;
  rest.remove_prefix(hostEnd);
  if (rest.starts_with(':')) {
    size_t portEnd = 1;
    while (portEnd < rest.size() && rest[portEnd] >= '0' && rest[portEnd] <= '9')
      ++portEnd;
    if (portEnd == 1) return false;
    rest.remove_prefix(portEnd);
  }
  if (!rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#') return false;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%') {
      if (i + 2 >= rest.size() || !IsHexDigit(rest[i + 1]) || !IsHexDigit(rest[i + 2]))
        return false;
      i += 2;
    } else if (!IsWebAddressChar(rest[i])) {
      return false;
    }
  }
  return true;
}
