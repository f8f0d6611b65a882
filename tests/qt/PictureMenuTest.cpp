// The context menus of rods, pattern displays and the test window's scroll box, on the offscreen
// platform: a right click or the Menu key opens the nearest control's menu, and its commands
// copy, save and print through the scripted dialogs. A cancelled dialog writes nothing; a file
// that cannot be written ends in the error box and the program runs on.

#include "support/PrototypePanel.h"
#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace RodDisplay;

namespace {

class PictureMenuTest : public ::testing::Test {
protected:
  PictureMenuTest() {
    form.SetBounds(100, 100, 600, 300);
    display = new TDisplayPattern(prototype);
    display->ShowPattern({3, 5, 8}, "Pattern 1", "Cut 2 of these");
    form.Show();
  }

  ~PictureMenuTest() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  // Opens the context menu the way `reason` does, over the control's widget, and returns the
  // captions of the menu that opened.
  QStringList OpenMenu(const TControl* control,
                       QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
    QWidget* widget = QtPeer::Of(control)->Widget();
    QContextMenuEvent event(reason, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    QStringList captions;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
      for (QAction* action : menu->actions())
        captions << action->text();
    return captions;
  }

  void Choose(const QString& caption) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->text() == caption) {
        action->trigger();
        menu->close();
        return;
      }
    FAIL() << "no " << caption.toStdString();
  }

  struct Backend {
    // The backend installs its own dialogs, which the scripted ones replace.
    Backend() {
      Application().Initialize();
      installed.emplace(dialogs);
    }
    ScriptedDialogs dialogs;
    std::optional<ScopedDialogService> installed;
  } backend;
  TForm form{nullptr};
  TPanel* prototype = MakePrototypePanel(form, form, {10, 10, 523, 131}, TestWindowParts());
  TDisplayPattern* display = nullptr;
  QTemporaryDir folder;
};

const QStringList PictureCommands = {"Copy picture", "Save picture as..."};

TEST_F(PictureMenuTest, TheNearestControlWithAMenuAnswers) {
  EXPECT_EQ(OpenMenu(display->Rod), PictureCommands);
  Choose("Copy picture");
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(481, 65));

  // A label has no menu of its own: its display's opens, and copies the whole display.
  EXPECT_EQ(OpenMenu(display->PatternLabel, QContextMenuEvent::Keyboard), PictureCommands);
  Choose("Copy picture");
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(513, 121));

  // The form has none at all.
  EXPECT_TRUE(OpenMenu(&form).isEmpty());
}

TEST_F(PictureMenuTest, SavePictureWritesTheChosenTypeOrNothing) {
  OpenMenu(display->Rod);
  Choose("Save picture as...");
  EXPECT_EQ(backend.dialogs.OfferedTypes.size(), 4u);
  EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "a cancelled dialog writes nothing";

  // Without an extension of its own, the name gets the chosen type's.
  backend.dialogs.SavePath = folder.filePath("rod").toStdString();
  backend.dialogs.SaveType = 2;
  OpenMenu(display->Rod);
  Choose("Save picture as...");
  EXPECT_TRUE(QFile::exists(folder.filePath("rod.svg")));
  EXPECT_TRUE(backend.dialogs.Errors.empty());
}

TEST_F(PictureMenuTest, AnUnwritablePathEndsInTheErrorBoxAndLeavesNothing) {
  const std::string path = folder.filePath("missing/rod.png").toStdString();
  backend.dialogs.SavePath = path;
  OpenMenu(display);
  Choose("Save picture as...");
  ASSERT_EQ(backend.dialogs.Errors.size(), 1u);
  EXPECT_EQ(backend.dialogs.Errors[0].Text.rfind("Cannot write " + path + ": ", 0), 0u)
      << backend.dialogs.Errors[0].Text;
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  // The program runs on: the menu still works.
  EXPECT_EQ(OpenMenu(display), PictureCommands);
}

} // namespace
