#include <RodDisplay/platform/qtdraw/TrustedFile.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace RodDisplay {

namespace {

// Passes every write on to the file whole, or records why it could not. The file is unbuffered,
// so each write reaches the file system at once and its shortfall shows here: a buffered file
// device drops the rest of a write that the system cut short and reports no error. Once a write
// has failed every later one is refused, so that no writer can go on as if nothing happened.
class CountingDevice final : public QIODevice {
public:
  explicit CountingDevice(QSaveFile& file) : file_(file) { open(QIODevice::WriteOnly); }

  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }

protected:
  qint64 readData(char*, qint64) override { return -1; }

  qint64 writeData(const char* data, qint64 length) override {
    if (Failed()) return -1;
    qint64 done = 0;
    // A short write may be followed by one that takes the rest; one that takes nothing ends it.
    while (done < length) {
      const qint64 put = file_.write(data + done, length - done);
      if (put <= 0) {
        Fail();
        return -1;
      }
      done += put;
      written_ += put;
    }
    return length;
  }

private:
  void Fail() {
    const std::string reason = file_.error() != QFileDevice::NoError
                                   ? file_.errorString().toStdString()
                                   : std::string("the file system took no more bytes");
    failure_ = "the write failed after " + std::to_string(written_) +
               (written_ == 1 ? " byte: " : " bytes: ") + reason;
  }

  QSaveFile& file_;
  qint64 written_ = 0;
  std::string failure_;
};

} // namespace

void CannotWrite(const std::string& path, const std::string& reason) {
  throw Exception("Cannot write " + path + ": " + reason);
}

void WriteWholeFile(const std::string& path, const std::function<bool(QIODevice&)>& write) {
  // Until commit succeeds, the save file removes its temporary file when it goes, also when
  // `write` raises.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    CannotWrite(path, file.errorString().toStdString());
  CountingDevice device(file);
  const bool written = write(device);
  if (device.Failed()) {
    file.cancelWriting();
    CannotWrite(path, device.Failure());
  }
  if (!written) {
    file.cancelWriting();
    CannotWrite(path, "the picture could not be made");
  }
  if (!file.commit()) CannotWrite(path, file.errorString().toStdString());
}

} // namespace RodDisplay
