#pragma once
// rodplan's window: a plan file in a PlanView, with menus to open, reload, save, print and
// change the view; plan files dropped on it are opened. A file that does not read leaves the
// plan shown before and lists its problems in a dialog (and on standard error).

#include <RodDisplay/widgets/PlanView.h>

#include <QMainWindow>
#include <QString>

class QAction;

namespace RodPlan {

class PlanWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit PlanWindow(QWidget* parent = nullptr);

  // Reads and shows the plan; false (the dialog shown, the plan before kept) when it cannot.
  bool openPlan(const QString& path);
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

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void buildMenus();
  void showProblems(const QString& path, const QStringList& problems);
  void save(const QString& caption, const QString& filter, const QString& suffix);
  QString lastDirectory() const;
  void rememberDirectory(const QString& file);
  void updateTitle();

  RodDisplay::PlanView* view_ = nullptr;
  // The plan shown, and the file last asked for, which Reload reads again.
  QString path_;
  QString requested_;
};

} // namespace RodPlan
