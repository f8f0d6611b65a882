#pragma once
// The run-time errors of the program. Every failure is raised as one of these; only the
// application's top-level handler catches them and shows Message().

#include <stdexcept>
#include <string>

namespace RodDisplay {

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// An array or text index out of bounds, or a value that does not fit a 32-bit field.
class ERangeError : public Exception {
public:
  ERangeError() : Exception("Range check error") {}
};

// A 32-bit sum, difference or product out of range.
class EIntOverflow : public Exception {
public:
  EIntOverflow() : Exception("Integer overflow") {}
};

// A non-zero real divided by zero.
class EZeroDivide : public Exception {
public:
  EZeroDivide() : Exception("Floating point division by zero") {}
};

// An invalid real operation, such as 0 / 0 or a truncation out of the 64-bit range.
class EInvalidOp : public Exception {
public:
  EInvalidOp() : Exception("Invalid floating point operation") {}
};

// An allocation that the heap cannot satisfy; the top-level handler reports a std::bad_alloc
// from anywhere (ours or the toolkit's) as this.
class EOutOfMemory : public Exception {
public:
  EOutOfMemory() : Exception("Out of memory") {}
};

} // namespace RodDisplay
