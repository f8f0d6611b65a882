#pragma once
// rodplan's window: a plan file in a PlanView, with menus to open, reload, save, print and
// change the view, and to save or print its cutting sheets and labels with their progress shown;
// plan files dropped on it are opened. An order file opened is solved off the window's thread,
// its progress and Cancel in the status bar, and its plan shown. A file that does not read
// leaves the plan shown before and lists its problems in a dialog (and on standard error).

#include <RodDisplay/widgets/PlanView.h>

#include <QMainWindow>
#include <QPrinter>
#include <QString>

class QAction;
class QMenu;

namespace RodPlan {

class SolveBar;
class SolveRunner;

class PlanWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit PlanWindow(QWidget* parent = nullptr);

  // Reads and shows the plan, or reads the order and starts solving it; false (the dialog
  // shown, the plan before kept) when it cannot.
  bool openPlan(const QString& path);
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

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void buildMenus();
  bool openOrder(const QString& path);
  void showSolved();
  void addPaperActions(QMenu* file);
  // The label layout picked from the common ones; null when the choice is cancelled.
  QString askLabelLayout();
  void savePaperWithDialog(RodDisplay::PlanPaper paper);
  void printPaperWithDialog(RodDisplay::PlanPaper paper);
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
};

} // namespace RodPlan
