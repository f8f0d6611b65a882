#include "PlanWindow.h"

#include "ConsoleText.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>
#include <QtConcurrentRun>

#include <exception>
#include <new>
#include <optional>

namespace RodPlan {

// A plan file read and made ready for the view on a worker thread, or its problems.
struct OpenedFile {
  QStringList messages;
  std::optional<RodDisplay::PreparedPlan> prepared;
};

namespace {

// The plan file layer is Qt Core and plain C++ alone, and the view's preparation plain C++ over
// the plan: both run on any thread.
std::shared_ptr<OpenedFile> OpenFile(const QString& path, bool groupIdentical) {
  auto opened = std::make_shared<OpenedFile>();
  try {
    RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(path);
    opened->messages = std::move(read.messages);
    if (read.plan)
      opened->prepared = RodDisplay::PreparePlan(
          std::make_shared<const RodDisplay::CutPlan>(std::move(*read.plan)), groupIdentical);
  } catch (const std::bad_alloc&) {
    opened->messages = QStringList{path + QStringLiteral(": out of memory")};
  } catch (const std::exception& error) {
    opened->messages = QStringList{path + QStringLiteral(": ") + QString::fromUtf8(error.what())};
  }
  return opened;
}

const QString PlanFilter = QStringLiteral("Plans (*.json *.csv);;All files (*)");
const QString DirectoryKey = QStringLiteral("lastDirectory");

// The first local file a drag carries, or an empty string.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

} // namespace

PlanWindow::PlanWindow(QWidget* parent) : QMainWindow(parent), view_(new RodDisplay::PlanView) {
  setCentralWidget(view_);
  setAcceptDrops(true);
  // The view takes drops of its own only for its window: a file dropped anywhere opens.
  view_->setAcceptDrops(false);
  view_->viewport()->setAcceptDrops(false);
  status_ = new QLabel;
  progress_ = new QProgressBar;
  progress_->setMaximumWidth(240);
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(progress_);
  progress_->hide();
  connect(view_, &RodDisplay::PlanView::layoutProgress, this, &PlanWindow::showMeasure);
  buildMenus();
  updateTitle();
  resize(1000, 700);
}

PlanWindow::~PlanWindow() {
  cancelReading();
}

void PlanWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open..."), QKeySequence::Open, this, &PlanWindow::openWithDialog);
  file->addAction(tr("&Reload"), QKeySequence::Refresh, this, &PlanWindow::reload);
  file->addSeparator();
  file->addAction(tr("Save as &PDF..."), QKeySequence::Save, this, &PlanWindow::savePdfWithDialog);
  file->addAction(tr("Save &picture..."), this, &PlanWindow::savePictureWithDialog);
  file->addAction(tr("P&rint..."), QKeySequence::Print, this, &PlanWindow::printWithDialog);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, qApp, &QApplication::quit);

  QMenu* menu = menuBar()->addMenu(tr("&View"));
  QAction* group = menu->addAction(tr("&Group identical patterns"));
  group->setCheckable(true);
  group->setChecked(view_->groupIdentical());
  connect(group, &QAction::toggled, view_, &RodDisplay::PlanView::setGroupIdentical);
  menu->addSeparator();
  auto* scales = new QActionGroup(this);
  QAction* common = menu->addAction(tr("&Common scale"));
  QAction* fitEach = menu->addAction(tr("&Fit each rod"));
  for (QAction* action : {common, fitEach}) {
    action->setCheckable(true);
    scales->addAction(action);
  }
  using ScaleMode = RodDisplay::PlanView::ScaleMode;
  (view_->scaleMode() == ScaleMode::Common ? common : fitEach)->setChecked(true);
  connect(common, &QAction::triggered, view_, [this] { view_->setScaleMode(ScaleMode::Common); });
  connect(fitEach, &QAction::triggered, view_, [this] { view_->setScaleMode(ScaleMode::FitEach); });
  QAction* cuts = menu->addAction(tr("C&ut positions"));
  cuts->setCheckable(true);
  cuts->setChecked(view_->showCutPositions());
  connect(cuts, &QAction::toggled, view_, &RodDisplay::PlanView::setShowCutPositions);
  menu->addSeparator();
  menu->addAction(tr("Zoom &in"), QKeySequence::ZoomIn, view_, &RodDisplay::PlanView::zoomIn);
  menu->addAction(tr("Zoom &out"), QKeySequence::ZoomOut, view_, &RodDisplay::PlanView::zoomOut);
  menu->addAction(tr("Fit to &width"), QKeySequence(Qt::CTRL | Qt::Key_0), view_,
                  &RodDisplay::PlanView::fitToWidth);
}

void PlanWindow::startOpening(const QString& path) {
  cancelReading();
  using Read = std::shared_ptr<OpenedFile>;
  auto* watcher = new QFutureWatcher<Read>(this);
  reading_ = watcher;
  readingPath_ = path;
  connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, path] {
    // A read cancelled still ends on its thread; what it read is dropped.
    if (watcher != reading_) return;
    const Read read = watcher->result();
    reading_ = nullptr;
    watcher->deleteLater();
    progress_->hide();
    status_->clear();
    showOpened(path, *read);
  });
  status_->setText(tr("Reading %1...").arg(QFileInfo(path).fileName()));
  progress_->setRange(0, 0);
  progress_->show();
  watcher->setFuture(QtConcurrent::run(OpenFile, path, view_->groupIdentical()));
}

bool PlanWindow::openPlan(const QString& path) {
  bool shown = false;
  QEventLoop loop;
  const auto opened = connect(this, &PlanWindow::planOpened, &loop,
                              [&](const QString&, const QStringList& problems) {
                                shown = problems.isEmpty();
                                loop.quit();
                              });
  const auto cancelled = connect(this, &PlanWindow::openingCancelled, &loop, &QEventLoop::quit);
  startOpening(path);
  loop.exec();
  disconnect(opened);
  disconnect(cancelled);
  return shown;
}

void PlanWindow::cancelReading() {
  if (!reading_) return;
  QFutureWatcherBase* watcher = reading_;
  reading_ = nullptr;
  watcher->disconnect(this);
  watcher->deleteLater();
  progress_->hide();
  status_->clear();
  emit openingCancelled(readingPath_);
}

void PlanWindow::closeEvent(QCloseEvent* event) {
  cancelReading();
  QMainWindow::closeEvent(event);
}

void PlanWindow::showMeasure(int measured, int rows) {
  if (reading_) return;
  // A plan measured in its first slice shows no bar.
  if (measured >= rows || measured == 0) {
    progress_->hide();
    status_->clear();
    return;
  }
  status_->setText(tr("Measuring the rows..."));
  progress_->setRange(0, rows);
  progress_->setValue(measured);
  progress_->show();
}

void PlanWindow::showOpened(const QString& path, OpenedFile& opened) {
  QStringList problems = opened.messages;
  if (opened.prepared) {
    QString refused;
    const auto connection = connect(view_, &RodDisplay::PlanView::errorOccurred, this,
                                    [&refused](const QString& message) { refused = message; });
    if (!view_->setPlan(std::move(*opened.prepared))) problems = refused.split('\n');
    disconnect(connection);
  }
  if (!problems.isEmpty()) {
    showProblems(path, problems);
    emit planOpened(path, problems);
    return;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  rememberDirectory(path_);
  updateTitle();
  emit planOpened(path, {});
}

void PlanWindow::showProblems(const QString& path, const QStringList& problems) {
  PrintLines(stderr, problems);
  QMessageBox box(QMessageBox::Warning, tr("Cannot open %1").arg(QFileInfo(path).fileName()),
                  problems.join('\n'), QMessageBox::Ok, this);
  box.setInformativeText(
      path_.isEmpty() ? QString()
                      : tr("The plan shown before stays: %1").arg(QFileInfo(path_).fileName()));
  box.exec();
}

void PlanWindow::openWithDialog() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Open a plan"), lastDirectory(), PlanFilter);
  if (!path.isEmpty()) startOpening(path);
}

void PlanWindow::reload() {
  if (!path_.isEmpty()) startOpening(path_);
}

void PlanWindow::save(const QString& caption, const QString& filter, const QString& suffix) {
  if (!view_->plan()) return;
  const QString base = QFileInfo(path_).completeBaseName();
  QString path = QFileDialog::getSaveFileName(this, caption,
                                              lastDirectory() + "/" + base + "." + suffix, filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
  rememberDirectory(path);
  const QString name = QFileInfo(path).fileName();
  const bool saved = withProgress(tr("Saving %1...").arg(name), [&](const auto& progress) {
    return view_->savePlan(path, {}, progress);
  });
  if (!saved && !view_->lastError().endsWith(QStringLiteral(": cancelled")))
    QMessageBox::warning(this, tr("Cannot save %1").arg(name), view_->lastError());
}

void PlanWindow::printWithDialog() {
  if (!view_->plan()) return;
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const bool printed = withProgress(tr("Printing..."), [&](const auto& progress) {
    return view_->print(printer, true, progress);
  });
  if (!printed && !view_->lastError().endsWith(QStringLiteral(": cancelled")))
    QMessageBox::warning(this, tr("Cannot print"), view_->lastError());
}

bool PlanWindow::withProgress(
    const QString& label,
    const std::function<bool(const std::function<bool(int64_t, int64_t)>&)>& run) {
  // Shown only when the work lasts; setValue turns the event loop, so Cancel is seen.
  QProgressDialog dialog(label, tr("Cancel"), 0, 100, this);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(500);
  return run([&dialog](int64_t done, int64_t total) {
    if (total > 0) dialog.setValue(static_cast<int>(done * 100 / total));
    return !dialog.wasCanceled();
  });
}

void PlanWindow::savePdfWithDialog() {
  save(tr("Save as PDF"), tr("PDF (*.pdf)"), QStringLiteral("pdf"));
}

void PlanWindow::savePictureWithDialog() {
  save(tr("Save picture"), tr("PNG picture (*.png);;SVG drawing (*.svg)"), QStringLiteral("png"));
}

void PlanWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PlanWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The dialog a broken file shows must not run inside the drag's own event loop.
  QMetaObject::invokeMethod(
      this, [this, path] { startOpening(path); }, Qt::QueuedConnection);
}

QString PlanWindow::lastDirectory() const {
  const QString remembered = QSettings().value(DirectoryKey).toString();
  return remembered.isEmpty() && !path_.isEmpty() ? QFileInfo(path_).absolutePath() : remembered;
}

void PlanWindow::rememberDirectory(const QString& file) {
  QSettings().setValue(DirectoryKey, QFileInfo(file).absolutePath());
}

void PlanWindow::updateTitle() {
  setWindowTitle(path_.isEmpty() ? QStringLiteral("rodplan")
                                 : QFileInfo(path_).fileName() + QStringLiteral(" - rodplan"));
}

} // namespace RodPlan
