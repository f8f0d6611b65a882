#pragma once
// rodplan's window: a plan file in a PlanView, with menus to open, reload, save, print and
// change the view; plan files dropped on it are opened. Files are read on a worker thread while
// the window keeps answering, and the status bar shows the read and then the rows' measure in
// the background; a long save or print shows its progress and can be cancelled. A file that does
// not read leaves the plan shown before and lists its problems in a dialog (and on standard
// error).

#include <RodDisplay/widgets/PlanView.h>

#include <QMainWindow>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
template <typename T> class QFutureWatcher;

namespace RodPlan {
struct OpenedFile;
}

namespace RodPlan {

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

public slots:
  void openWithDialog();
  void reload();
  void savePdfWithDialog();
  void savePictureWithDialog();

signals:
  // After a plan file was shown, or failed to be: the path and its problems (none when shown).
  void planOpened(const QString& path, const QStringList& problems);
  // A read dropped before it was done: another file was opened or the window closed.
  void openingCancelled(const QString& path);

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildMenus();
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
  QString path_;
  // The read under way, and its file.
  QFutureWatcher<std::shared_ptr<OpenedFile>>* reading_ = nullptr;
  QString readingPath_;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

} // namespace RodPlan
