#pragma once
// A file that is either written whole or not at all. The bytes go to a temporary file beside the
// path through a device that counts every byte: a write that the file system cuts short (a full
// disk, a file size limit) is a failure even where the file device reports none, and only a
// temporary file that took every byte and was committed is renamed over the path. Anything else
// drops the temporary file and leaves an existing file as it was.

#include <functional>
#include <string>

class QIODevice;

namespace RodDisplay {

// Runs `write` on the counting device and then commits the file. `write` returns false when its
// writer failed. Raises Exception "Cannot write <path>: <reason>" on any failure.
void WriteWholeFile(const std::string& path, const std::function<bool(QIODevice&)>& write);

// Raises Exception "Cannot write <path>: <reason>".
[[noreturn]] void CannotWrite(const std::string& path, const std::string& reason);

} // namespace RodDisplay
