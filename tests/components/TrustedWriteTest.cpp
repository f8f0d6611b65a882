// Writes that the file system cuts short, from a process of its own (write_probe): under a file
// size limit of 4 KiB, and on a file system full to within 8 KiB. Each picture file is bigger
// than either, so the write fails after its first bytes: the error names the shortfall and its
// cause, the old file is left byte for byte as it was, and no temporary file stays beside it.

#include "RodFixture.h"

#include <RodDisplay/platform/pictures/ControlPicture.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// The names the probe writes: SavePicture's three types, and SavePictures' pages.
const char* const Names[] = {"rod.svg", "rod.png", "pages.pdf"};

// The picture that was there before: a rod of other lengths than the probe's.
QByteArray WriteOldPicture(const QString& path) {
  RodFixture rod(481, 65);
  rod.rod->LoadLengths({3, 5, 8, 12, 19});
  // As the probe's, a hundred pieces in an SVG, so that it is larger than the limits.
  if (path.endsWith(".svg")) {
    TRodLengths many;
    many.SetLength(100);
    for (int32_t i = 0; i < 100; ++i)
      many[i] = 1 + i % 7;
    rod.rod->LoadLengths(many);
  }
  rod.rod->DrawRod();
  if (path.endsWith("pages.pdf"))
    SavePictures(std::vector<const TControl*>(6, rod.rod), path.toStdString());
  else
    SavePicture(*rod.rod, path.toStdString(), 4);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ProbeRun {
  bool finished = false;
  int exitCode = -1;
  QString output;
  QString errors;
};

ProbeRun RunToTheEnd(QProcess& process, const QString& program, const QStringList& arguments) {
  process.start(program, arguments);
  ProbeRun run;
  run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
  run.exitCode = process.exitCode();
  run.output = QString::fromUtf8(process.readAllStandardOutput());
  run.errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(TrustedWrite, UnderAFileSizeLimitTheOldFileIsKeptAndTheShortfallReported) {
  for (const char* name : Names) {
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const QByteArray old = WriteOldPicture(path);
    ASSERT_GT(old.size(), 4096) << name;
    QProcess probe;
    // As `ulimit -f 4` does, with the signal that would end the process at the limit ignored, so
    // that the write returns short instead.
    probe.setChildProcessModifier([] {
      const rlimit limit{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
    });
    const ProbeRun run = RunToTheEnd(probe, ROD_WRITE_PROBE, {path});
    ASSERT_TRUE(run.finished && run.exitCode == 0) << name << ": " << run.errors.toStdString();
    EXPECT_EQ(run.output.toStdString(),
              "error: Cannot write " + path.toStdString() +
                  ": the write failed after 4096 bytes: File too large\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == old) << name << " was changed";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{name});
  }
}

// A small file system of its own, in a mount namespace of a user namespace, so that no
// privilege is needed; where the sandbox forbids either, the test is skipped and says why. The
// old file and the listing are compared inside the namespace, where the file system is seen.
TEST(TrustedWrite, OnAFullFileSystemTheOldFileIsKeptAndTheShortfallReported) {
  const QString script = QStringLiteral(R"(
mount -t tmpfs -o size=512k tmpfs "$1" || { echo "no tmpfs: cannot mount one" >&2; exit 77; }
mkdir "$1/out" && cp "$2" "$1/out/$4" || exit 1
"$3" "$1/out/$4" --fill "$1/filler" || exit 1
if cmp -s "$2" "$1/out/$4"; then echo kept; else echo changed; fi
ls -A "$1/out"
)");
  for (const char* name : Names) {
    QTemporaryDir folder, mountPoint;
    const QString old = folder.filePath(name);
    ASSERT_GT(WriteOldPicture(old).size(), 8192) << name;
    QProcess shell;
    const ProbeRun run = RunToTheEnd(shell, "unshare",
                                     {"--user", "--map-root-user", "--mount", "sh", "-c", script,
                                      "sh", mountPoint.path(), old, ROD_WRITE_PROBE, name});
    if (run.finished && run.exitCode != 0 && run.output.isEmpty())
      GTEST_SKIP() << "no mount namespace with a tmpfs here: " << run.errors.toStdString();
    ASSERT_TRUE(run.finished && run.exitCode == 0) << name << ": " << run.errors.toStdString();
    const std::string path = (mountPoint.path() + "/out/" + name).toStdString();
    EXPECT_EQ(run.output.toStdString(),
              "error: Cannot write " + path +
                  ": the write failed after 8192 bytes: No space left on device\nkept\n" + name +
                  "\n");
  }
}

} // namespace
