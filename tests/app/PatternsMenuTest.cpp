// The scroll box's context menu: every pattern display the form holds, saved as one PDF or
// printed, each display whole on a page; a cancelled dialog writes nothing.

#include "FormFixture.h"

#include <RodDisplay/platform/controls/Menus.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The text of a PDF, page by page, as pdftotext reads it.
QStringList PdfPages(const QString& path) {
  QProcess process;
  process.start("pdftotext", {"-layout", path, "-"});
  process.waitForFinished(30000);
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

class PatternsMenuTest : public FormTest {
protected:
  void Choose(const std::string& caption) {
    TPopupMenu* menu = form->ScrollBox1->PopupMenu();
    ASSERT_NE(menu, nullptr);
    for (const TMenuItem& item : menu->Items)
      if (item.Caption == caption) return item.OnClick(form->ScrollBox1);
    FAIL() << "no " << caption;
  }

  // Each display's pattern caption is on exactly one page, with its number caption.
  void ExpectEveryDisplayWholeOnOnePage(const QString& pdf) {
    const QStringList pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (const TDisplayPattern* display : Patterns()) {
      const QString caption = QString::fromStdString(display->PatternLabel->Caption());
      int found = 0;
      for (const QString& page : pages) {
        const QStringList lines = page.split('\n');
        for (qsizetype line = 0; line < lines.size(); ++line)
          if (lines[line].trimmed() == caption) {
            ++found;
            EXPECT_TRUE(page.contains(QString::fromStdString(display->NumberLabel->Caption())));
          }
      }
      EXPECT_EQ(found, 1) << caption.toStdString();
    }
  }

  QTemporaryDir folder;
};

TEST_F(PatternsMenuTest, OffersSavingAndPrinting) {
  const TPopupMenu* menu = form->ScrollBox1->PopupMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items.size(), 2u);
  EXPECT_EQ(menu->Items[0].Caption, "Save all patterns as PDF...");
  EXPECT_EQ(menu->Items[1].Caption, "Print all patterns...");
}

TEST_F(PatternsMenuTest, SavesAndPrintsEveryDisplayWholeOrWritesNothingWhenCancelled) {
  for (int i = 0; i < 14; ++i)
    AddPattern();
  Choose("Save all patterns as PDF...");
  Choose("Print all patterns...");
  EXPECT_TRUE(QDir(folder.path()).isEmpty());

  dialogs.SavePath = folder.filePath("patterns").toStdString();
  Choose("Save all patterns as PDF...");
  ExpectEveryDisplayWholeOnOnePage(folder.filePath("patterns.pdf"));

  dialogs.PrinterFile = folder.filePath("printed.pdf").toStdString();
  Choose("Print all patterns...");
  ExpectEveryDisplayWholeOnOnePage(folder.filePath("printed.pdf"));
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front().Text;
}

} // namespace
