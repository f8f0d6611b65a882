#pragma once
// rodplan's window: a plan file in a PlanView, with menus to open, reload, save, print and
// change the view, and to save or print its cutting sheets and labels; plan files dropped on it
// are opened. Files are read on a worker thread while the window keeps answering, and the status
// bar shows the read and then the rows' measure in the background; a long save or print shows
// its progress and can be cancelled. An order file opened is solved off the window's thread, its
// progress and Cancel in the status bar, and its plan shown. A file that does not read leaves the
// plan shown before and lists its problems in a dialog (and on standard error).

#include <RodDisplay/widgets/PlanView.h>

#include <atomic>
#include <memory>

#include <QMainWindow>
#include <QPrinter>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
template <typename T> class QFutureWatcher;

namespace RodDisplay {
class CutOrder;
}

namespace RodPlan {

struct OpenedFile;

class SolveBar;
class SolveRunner;

class PlanWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit PlanWindow(QWidget* parent = nullptr);
  ~PlanWindow() override;

  // Starts reading the plan on a worker thread, in place of any read not yet done; planOpened
  // tells how it went (the dialog shown, the plan before kept, when it cannot be shown).
  void startOpening(const QString& path);
  // The same, returning when it is done, the event loop turning meanwhile: true when the plan
  // is shown, false when it cannot be or another read or closing the window cancelled it.
  bool openPlan(const QString& path);
  bool isReading() const { return reading_ != nullptr; }
  QString planPath() const { return path_; }
  RodDisplay::PlanView* view() const { return view_; }
  SolveRunner* solveRunner() const { return solver_; }
  SolveBar* solveBar() const { return solveBar_; }

  // The printer that the window prints on, its settings kept from one print to the next.
  QPrinter& printer() { return printer_; }

  // Writes the plan's cutting sheets or labels (`paper`, on the layout `labelLayout`) to the PDF
  // with a progress dialog, which can stop it and leave no file; false (its reason shown in a
  // message box unless stopped) when not written.
  bool savePaper(const QString& path, RodDisplay::PlanPaper paper, const QString& labelLayout);
  // Prints them on printer() as savePaper writes them.
  bool printPaper(RodDisplay::PlanPaper paper, const QString& labelLayout);

public slots:
  void openWithDialog();
  void reload();
  void savePdfWithDialog();
  void savePictureWithDialog();
  // Writes the plan shown as a plan file, JSON or CSV.
  void savePlanFileWithDialog();
  void saveSheetsWithDialog();
  void saveLabelsWithDialog();
  void printSheetsWithDialog();
  void printLabelsWithDialog();

signals:
  // After a plan file was shown, or failed to be: the path and its problems (none when shown).
  // For an order, once its plan is shown or it is refused.
  void planOpened(const QString& path, const QStringList& problems);
  // A read dropped before it was done: another file was opened or the window closed.
  void openingCancelled(const QString& path);
  // An order read, its solve begun; planOpened follows once its plan is shown.
  void solveStarted(const QString& path);

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildMenus();
  void startSolving(const QString& path, RodDisplay::CutOrder order);
  void showSolved();
  void addPaperActions(QMenu* file);
  // The label layout picked from the common ones; null when the choice is cancelled.
  QString askLabelLayout();
  void savePaperWithDialog(RodDisplay::PlanPaper paper);
  void printPaperWithDialog(RodDisplay::PlanPaper paper);
  void cancelReading();
  void showOpened(const QString& path, OpenedFile& opened);
  void showMeasure(int measured, int rows);
  void printWithDialog();
  // A modal progress dialog for a long save or print, with its callback; false when cancelled.
  bool withProgress(const QString& label,
                    const std::function<bool(const std::function<bool(int64_t, int64_t)>&)>& run);
  void showProblems(const QString& path, const QStringList& problems);
  void save(const QString& caption, const QString& filter, const QString& suffix);
  QString lastDirectory() const;
  void rememberDirectory(const QString& file);
  void updateTitle();

  RodDisplay::PlanView* view_ = nullptr;
  // The plan shown, and the file last asked for, which Reload reads again.
  QString path_;
  // The plan shown was made from the order at path_.
  bool solved_ = false;
  SolveRunner* solver_ = nullptr;
  SolveBar* solveBar_ = nullptr;
  // The order being solved.
  QString orderPath_;
  QPrinter printer_;
  QString labelLayout_ = QStringLiteral("a4-3x8");
  QString requested_;
  // The read under way, and its file.
  QFutureWatcher<std::shared_ptr<OpenedFile>>* reading_ = nullptr;
  QString readingPath_;
  // Set to stop the read on its thread once no one waits for it.
  std::shared_ptr<std::atomic<bool>> readingStopped_;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

} // namespace RodPlan
