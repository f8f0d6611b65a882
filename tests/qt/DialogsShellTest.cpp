// The real dialogs, answered by a timer while they wait, and the shell's open verb with a
// stand-in opener on PATH.

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtDialogs.h>
#include <RodDisplay/platform/qt/Shell.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace RodDisplay;

namespace {

// Runs `answer` on the modal dialog as soon as it is open.
void WhenModal(const std::function<void(QWidget*)>& answer) {
  QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}

TEST(QtDialogs, ColourPickerOpensOnTheCurrentColourAndOnlyAConfirmedChoiceCounts) {
  std::string title = "Test rods";
  QtDialogService dialogs(title);
  TColor color = 0xD2FFFF;
  QColor opened;
  WhenModal([&](QWidget* modal) {
    auto* picker = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(picker, nullptr);
    opened = picker->currentColor();
    picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
    picker->reject();
  });
  EXPECT_FALSE(dialogs.PickColor(color));
  EXPECT_EQ(opened, QColor(0xFF, 0xFF, 0xD2));
  EXPECT_EQ(color, 0xD2FFFFu) << "a cancel keeps the old colour";

  WhenModal([](QWidget* modal) {
    auto* picker = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(picker, nullptr);
    picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
    picker->accept();
  });
  EXPECT_TRUE(dialogs.PickColor(color));
  EXPECT_EQ(color, 0x563412u);
}

TEST(QtDialogs, BoxesAreModalWithOneOkButton) {
  std::string title = "Test rods";
  QtDialogService dialogs(title);
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
  } seen;
  auto answer = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
    box->button(QMessageBox::Ok)->click();
  };

  WhenModal(answer);
  dialogs.Error("Errors", "Range check error.");
  EXPECT_EQ(seen.title, "Errors");
  EXPECT_EQ(seen.text, "Range check error.");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);

  WhenModal(answer);
  dialogs.Message("No image in the prototype");
  EXPECT_EQ(seen.title, "Test rods") << "a plain message carries the application's title";
  EXPECT_EQ(seen.text, "No image in the prototype");
  EXPECT_EQ(seen.buttons, 1);
}

// An error quoting a path that looks like markup, and a message quoting a caption, read as
// written: the boxes' text is plain, never rich text that would show bold type or load an image.
TEST(QtDialogs, BoxesShowTheirTextAsPlainText) {
  std::string title = "Test rods";
  QtDialogService dialogs(title);
  QStringList shown;
  auto answer = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    shown << label->text();
    box->button(QMessageBox::Ok)->click();
  };
  const std::string path =
      "Cannot write <b>bold</b><img src=\"x.png\">.bmp: the name must end in .png";
  WhenModal(answer);
  dialogs.Error("Errors", path);
  WhenModal(answer);
  dialogs.Message("<i>Pattern</i> &amp; 1");
  EXPECT_EQ(shown, QStringList({QString::fromStdString(path), "<i>Pattern</i> &amp; 1"}));
}

// Puts an opener on PATH that writes each argument it gets on a line of its own.
class ShellTest : public ::testing::Test {
protected:
  ShellTest() : oldPath_(std::getenv("PATH")) {
    QFile opener(dir_.filePath("xdg-open"));
    opener.open(QIODevice::WriteOnly);
    opener.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > %1.tmp\n"
                       "mv %1.tmp %1\n")
            .arg(Received())
            .toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("PATH", (dir_.path().toStdString() + ":" + oldPath_).c_str(), 1);
  }
  ~ShellTest() override { setenv("PATH", oldPath_.c_str(), 1); }

  QString Received() const { return dir_.filePath("received"); }

  // The opener's output once it has run, or an empty text after a few seconds.
  QString WaitForOpener() const {
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(Received()) && clock.elapsed() < 5000)
      QThread::msleep(10);
    QFile file(Received());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }

  QTemporaryDir dir_;
  std::string oldPath_;
};

TEST_F(ShellTest, OpenHandsTheAddressToTheOpenerAsOneArgument) {
  const std::string url = "https://example.org/rods?a=1&b=$(touch x) 'quoted'; more";
  ShellExecute(nullptr, "open", url);
  EXPECT_EQ(WaitForOpener(), ToQString(url) + "\n");
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("x"))) << "no shell saw the address";
}

TEST_F(ShellTest, OtherVerbsStartNothing) {
  ShellExecute(nullptr, "print", "https://example.org/");
  QThread::msleep(200);
  EXPECT_FALSE(QFile::exists(Received()));
}

} // namespace
