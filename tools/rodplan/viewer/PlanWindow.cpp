/*
 * Runs the plan window. Opening by dialog, drop, reload or openPlan goes through startOpening,
 * which has a worker thread read and prepare the file and comes back on the window's thread in
 * showOpened. That either gives the view a plan or hands an order to the solver, whose finished
 * signal leads to showSolved. reading_ marks the one read that still counts, and a read given up
 * is told to stop and its result ignored. path_ moves only when a plan is shown, while requested_
 * moves with each request, so a failed open leaves the old plan in place and can be retried.
 */
#include "PlanWindow.h"

#include "ConsoleText.h"
#include "SameFile.h"
#include "SolveBar.h"
#include "SolveFigures.h"
#include "SolveRunner.h"

#include <RodDisplay/planfile/OrderFile.h>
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
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>
#include <QtConcurrentRun>

#include <exception>
#include <new>
#include <optional>

#include <algorithm>

namespace RodPlan {

// A plan file read and made ready for the view on a worker thread, or its problems.
struct OpenedFile {
  QStringList messages;
  // Filled only when the file gave a plan and the read was not stopped. showOpened moves it into
  // the view, so one result serves for one showing.
  std::optional<RodDisplay::PreparedPlan> prepared;
  // An order file read instead: what the window solves.
  std::optional<RodDisplay::CutOrder> order;
};

namespace {

// The plan file layer is Qt Core and plain C++ alone, and the view's preparation plain C++ over
// the plan: both run on any thread.
// A read dropped (`stopped` set) ends at its next check, its result thrown away.
std::shared_ptr<OpenedFile> OpenFile(const QString& path, bool groupIdentical,
                                     const std::shared_ptr<std::atomic<bool>>& stopped) {
  auto opened = std::make_shared<OpenedFile>();
  // Exceptions become messages here, since one that left this function would be thrown again by
  // the future's result() on the window's thread.
  try {
    // An order is read here too and solved once the window has it.
    RodDisplay::PlanOrOrderRead read =
        RodDisplay::ReadPlanOrOrderFile(path, [&stopped] { return stopped->load(); });
    opened->messages = std::move(read.messages);
    opened->order = std::move(read.order);
    // Asked once more before the plan is prepared, work that would be wasted on a read whose
    // result no one takes.
    if (stopped->load()) return opened;
    if (read.plan)
      opened->prepared = RodDisplay::PreparePlan(
          std::make_shared<const RodDisplay::CutPlan>(std::move(*read.plan)), groupIdentical);
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so it has to be caught first to get this text instead
    // of what().
    opened->messages = QStringList{path + QStringLiteral(": out of memory")};
  } catch (const std::exception& error) {
    opened->messages = QStringList{path + QStringLiteral(": ") + QString::fromUtf8(error.what())};
  }
  return opened;
}

const QString PlanFilter = QStringLiteral("Plans and orders (*.json *.csv);;All files (*)");
const QString JsonPlanFilter = QStringLiteral("JSON plan (*.json)");
const QString CsvPlanFilter = QStringLiteral("CSV plan (*.csv)");
// How long the window's solves may search; Cancel stops one sooner.
constexpr double SolveTimeLimitSeconds = 60;
const QString DirectoryKey = QStringLiteral("lastDirectory");

// The first local file a drag carries, or an empty string.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  // Later local files in the same drag are passed over: dropping a.json and b.json together opens
  // a.json alone.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

// A dialog lists at most this many problems, then how many more there are; every one is still
// printed on standard error.
constexpr qsizetype MaxShownProblems = 100;

// The problems as the dialog lists them: the first hundred, escaped, and a count of the rest.
QStringList ShownProblems(const QStringList& problems);

// Up to this many lines stand in the dialog's text; more go in a list that scrolls.
constexpr qsizetype MaxProblemsInText = 20;

} // namespace

// Members are initialised in the order the class declares them, so solver_ has to stay declared
// before solveBar_, which is built on it.
PlanWindow::PlanWindow(QWidget* parent)
    : QMainWindow(parent), view_(new RodDisplay::PlanView), solver_(new SolveRunner(this)),
      solveBar_(new SolveBar(solver_)) {
  setCentralWidget(view_);
  statusBar()->addPermanentWidget(solveBar_);
  connect(solver_, &SolveRunner::finished, this, &PlanWindow::showSolved);
  setAcceptDrops(true);
  // The view takes drops of its own only for its window: a file dropped anywhere opens.
  view_->setAcceptDrops(false);
  // The viewport is a widget of its own lying over the view, and a drag goes to the innermost
  // widget that accepts drops. With either left on, the file would not reach this window's
  // dropEvent.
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

// Runs while status_ and progress_ still exist, as cancelReading uses them. The worker is not
// waited for: it holds its own copies of the path and the stop flag and touches no member of the
// window.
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
  file->addAction(tr("Save plan &as..."), QKeySequence::SaveAs, this,
                  &PlanWindow::savePlanFileWithDialog);
  file->addAction(tr("P&rint..."), QKeySequence::Print, this, &PlanWindow::printWithDialog);
  file->addSeparator();
  addPaperActions(file);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, qApp, &QApplication::quit);

  QMenu* menu = menuBar()->addMenu(tr("&View"));
  QAction* group = menu->addAction(tr("&Group identical patterns"));
  group->setCheckable(true);
  // The tick is set before the signal is connected, so taking over the view's state does not send
  // it back as a change.
  group->setChecked(view_->groupIdentical());
  connect(group, &QAction::toggled, view_, &RodDisplay::PlanView::setGroupIdentical);
  menu->addSeparator();
  // A QActionGroup is exclusive by default, so ticking one scale clears the other.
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
  // Ends the earlier read while readingPath_ still names its file, so that openingCancelled
  // carries the right path; an openPlan waiting on that read is woken by the signal.
  cancelReading();
  // Kept as an absolute path so that Reload finds the same file even if the working directory
  // changes.
  requested_ = QFileInfo(path).absoluteFilePath();
  using Read = std::shared_ptr<OpenedFile>;
  auto* watcher = new QFutureWatcher<Read>(this);
  reading_ = watcher;
  readingPath_ = path;
  connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, path] {
    // A read cancelled still ends on its thread; what it read is dropped.
    if (watcher != reading_) return;
    const Read read = watcher->result();
    // Cleared before showOpened runs: showMeasure ignores the view's progress while a read is
    // marked, and the dialog showOpened may open turns the event loop, where a new read can begin.
    reading_ = nullptr;
    // The watcher is the sender of the signal being handled, so it is deleted later and not at
    // once.
    watcher->deleteLater();
    progress_->hide();
    status_->clear();
    showOpened(path, *read);
  });
  status_->setText(tr("Reading %1...").arg(QFileInfo(path).fileName()));
  // A range of 0 to 0 makes a busy indicator, as the length of a read is not known; showMeasure
  // sets a real range afterwards.
  progress_->setRange(0, 0);
  progress_->show();
  readingStopped_ = std::make_shared<std::atomic<bool>>(false);
  // The future is set last, once finished is connected and the stop flag exists, so that even a
  // very short read is not missed. The grouping is read here because the worker must not touch the
  // view.
  watcher->setFuture(QtConcurrent::run(OpenFile, path, view_->groupIdentical(), readingStopped_));
}

bool PlanWindow::openPlan(const QString& path) {
  bool shown = false;
  QEventLoop loop;
  const auto opened = connect(this, &PlanWindow::planOpened, &loop,
                              [&](const QString&, const QStringList& problems) {
                                // When a file fails, planOpened is emitted after the problem
                                // dialog has closed, so openPlan returns only once the user has
                                // dismissed it.
                                shown = problems.isEmpty();
                                loop.quit();
                              });
  // shown stays false on this way out, which tells the caller that the read was dropped.
  const auto cancelled = connect(this, &PlanWindow::openingCancelled, &loop, &QEventLoop::quit);
  // An order is shown once solved; the open is done when its solve starts.
  const auto solving = connect(this, &PlanWindow::solveStarted, &loop, [&] {
    shown = true;
    loop.quit();
  });
  // An earlier read that startOpening cancels also calls quit on this loop, but a quit before exec
  // has no effect, so the loop still waits for the new file.
  startOpening(path);
  loop.exec();
  disconnect(opened);
  disconnect(cancelled);
  disconnect(solving);
  return shown;
}

void PlanWindow::cancelReading() {
  // Nothing happens without a read under way, so the call from the destructor after one from
  // closeEvent emits no second signal.
  if (!reading_) return;
  QFutureWatcherBase* watcher = reading_;
  // The mark is cleared before the signal at the end, so a slot that asks isReading() is told no.
  reading_ = nullptr;
  readingStopped_->store(true);
  watcher->disconnect(this);
  // The watcher can go while the worker still runs: the future's shared state does not depend on
  // it.
  watcher->deleteLater();
  progress_->hide();
  status_->clear();
  emit openingCancelled(readingPath_);
}

// Closing a window hides it and by default does not destroy it, so the read is stopped here
// without waiting for the destructor.
void PlanWindow::closeEvent(QCloseEvent* event) {
  cancelReading();
  QMainWindow::closeEvent(event);
}

void PlanWindow::showMeasure(int measured, int rows) {
  // Reading and measuring share one label and one bar. While a new file is read, progress from the
  // plan still on view must not overwrite them.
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
  // An order leaves the plan on view and path_ untouched for now; planOpened is left to
  // showSolved.
  if (opened.order) {
    startSolving(path, std::move(*opened.order));
    return;
  }
  QStringList problems = opened.messages;
  if (opened.prepared) {
    // setPlan says only that it refused, and the reason comes by errorOccurred. The connection
    // lasts just for this call because its lambda refers to a local; a message of two lines
    // becomes two problems.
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
  // The plan opened replaces what a solve still running would show.
  solver_->abandon();
  statusBar()->clearMessage();
  // From here the plan is on view. Setting the path and the solved mark only past the failure
  // return is what makes the dialog's "The plan shown before stays" hold.
  solved_ = false;
  path_ = QFileInfo(path).absoluteFilePath();
  rememberDirectory(path_);
  updateTitle();
  emit planOpened(path, {});
}

namespace {

// For 130 problems the result has 101 lines: the first hundred and "... and 30 more".
QStringList ShownProblems(const QStringList& problems) {
  QStringList shown;
  for (qsizetype i = 0; i < std::min(problems.size(), MaxShownProblems); ++i)
    shown << EscapeControls(problems[i]);
  if (problems.size() > MaxShownProblems)
    shown << QStringLiteral("... and ") + QString::number(problems.size() - MaxShownProblems) +
                 QStringLiteral(" more");
  return shown;
}

} // namespace

void PlanWindow::startSolving(const QString& path, RodDisplay::CutOrder order) {
  // The solver's finished signal is handled without a path, so showSolved takes it from here.
  // path_ still names the plan on view until the solve succeeds.
  orderPath_ = path;
  rememberDirectory(path);
  statusBar()->showMessage(tr("Solving ") + EscapeControls(QFileInfo(path).fileName()));
  solver_->start(std::move(order), SolveTimeLimitSeconds);
  emit solveStarted(path);
}

void PlanWindow::showSolved() {
  const RodDisplay::SolveResult& result = solver_->result();
  if (!result.plan) {
    QStringList reasons;
    for (const std::string& reason : result.reasons)
      reasons << orderPath_ + ": " + QString::fromStdString(reason);
    // Without this line the list could be empty, and planOpened with no problems means that a plan
    // was shown.
    if (reasons.isEmpty()) reasons << orderPath_ + ": " + tr("the search found no plan in time");
    statusBar()->clearMessage();
    showProblems(orderPath_, reasons);
    emit planOpened(orderPath_, reasons);
    return;
  }
  // The result belongs to the solver and is const here, so the view gets a copy of the plan.
  view_->setPlan(std::make_shared<const RodDisplay::CutPlan>(*result.plan));
  // path_ now names the order and not a plan file. solved_ records that, and the name offered for
  // saving the plan follows it.
  path_ = QFileInfo(orderPath_).absoluteFilePath();
  solved_ = true;
  updateTitle();
  QStringList lines = SolveResultLines(solver_->order(), result);
  // Stopped covers both the user's Cancel and the time limit, and only the solver can tell which
  // it was.
  if (result.status == RodDisplay::SolveStatus::Stopped)
    lines.prepend(solver_->wasCancelled() ? tr("Cancelled: the best plan so far")
                                          : tr("Stopped at the time limit: the best plan so far"));
  statusBar()->showMessage(lines.join(QStringLiteral(" · ")));
  emit planOpened(orderPath_, {});
}

void PlanWindow::showProblems(const QString& path, const QStringList& problems) {
  PrintLines(stderr, problems);
  const QStringList shown = ShownProblems(problems);
  QMessageBox box(QMessageBox::Warning,
                  tr("Cannot open ") + EscapeControls(QFileInfo(path).fileName()), QString(),
                  QMessageBox::Ok, this);
  // Problems can quote text from the file, and with its default format the box would render
  // anything resembling HTML.
  box.setTextFormat(Qt::PlainText);
  // The limit is compared with the shortened list, while the heading below counts all problems: 20
  // stay in the text, and 130 give a list under "130 problems:".
  if (shown.size() <= MaxProblemsInText) {
    box.setText(shown.join(u'\n'));
  } else {
    // Many problems scroll in a list of their own, which keeps the dialog within the screen.
    box.setText(QString::number(problems.size()) + tr(" problems:"));
    auto* list = new QPlainTextEdit(shown.join(u'\n'), &box);
    list->setReadOnly(true);
    // Without focus on the list, Enter and Escape keep working on the box's button.
    list->setFocusPolicy(Qt::NoFocus);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize room = shownOn ? shownOn->availableGeometry().size() / 2 : QSize(600, 400);
    list->setFixedSize(room);
    // That the box lays itself out in a grid is a detail of Qt's, hence the checked cast. The list
    // takes a new row below the others, across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
      grid->addWidget(list, grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.setInformativeText(path_.isEmpty() ? QString()
                                         : tr("The plan shown before stays: ") +
                                               EscapeControls(QFileInfo(path_).fileName()));
  box.exec();
}

void PlanWindow::openWithDialog() {
  // The shown plan's folder first: the next plan of an order usually lies beside it.
  const QString start = path_.isEmpty() ? lastDirectory() : QFileInfo(path_).absolutePath();
  const QString path = QFileDialog::getOpenFileName(this, tr("Open a plan"), start, PlanFilter);
  if (!path.isEmpty()) startOpening(path);
}

void PlanWindow::reload() {
  // The last file asked for, also when it did not open: once mended it opens.
  if (!requested_.isEmpty()) startOpening(requested_);
}

void PlanWindow::save(const QString& caption, const QString& filter, const QString& suffix) {
  if (!view_->plan()) return;
  // completeBaseName cuts only the last suffix: order.v2.json is offered as order.v2.pdf.
  const QString base = QFileInfo(path_).completeBaseName();
  QString path = QFileDialog::getSaveFileName(this, caption,
                                              lastDirectory() + "/" + base + "." + suffix, filter);
  if (path.isEmpty()) return;
  // A typed name without a suffix gets the default one, so "plan" becomes plan.pdf, and a typed
  // suffix is kept.
  if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
  rememberDirectory(path);
  const QString title = tr("Cannot save ") + EscapeControls(QFileInfo(path).fileName());
  // Compared only once the suffix is on, since that is the name which would be written.
  if (IsSameFile(path, path_)) {
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("Cannot write ") + EscapeControls(path) +
                        QStringLiteral(": it is the plan file being read, which it would replace"),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return;
  }
  const bool saved =
      withProgress(tr("Saving ") + EscapeControls(QFileInfo(path).fileName()),
                   [&](const auto& progress) { return view_->savePlan(path, {}, progress); });
  // A save stopped by the user also returns false, and only this ending of the error text sets it
  // apart from a failure. It has to match the view's wording; printWithDialog relies on it too.
  if (!saved && !view_->lastError().endsWith(QStringLiteral(": cancelled"))) {
    QMessageBox box(QMessageBox::Warning, title, EscapeControls(view_->lastError()),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
}

void PlanWindow::printWithDialog() {
  if (!view_->plan()) return;
  QPrintDialog dialog(&printer_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const bool printed = withProgress(tr("Printing..."), [&](const auto& progress) {
    return view_->print(printer_, true, progress);
  });
  if (!printed && !view_->lastError().endsWith(QStringLiteral(": cancelled")))
    QMessageBox::warning(this, tr("Cannot print"), view_->lastError());
}

bool PlanWindow::withProgress(
    const QString& label,
    const std::function<bool(const std::function<bool(int64_t, int64_t)>&)>& run) {
  // Shown only when the work lasts; setValue turns the event loop, so Cancel is seen.
  QProgressDialog dialog(label, tr("Cancel"), 0, 100, this);
  // The event loop turns during the work, and a modal dialog keeps the user from changing or
  // replacing the plan in this window meanwhile.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(500);
  return run([&dialog](int64_t done, int64_t total) {
    // Multiplying in 64 bits before dividing keeps the fraction: 3 of 8 gives 37. A total of 0
    // skips the division, and Cancel is still asked for.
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

void PlanWindow::savePlanFileWithDialog() {
  if (!view_->plan()) return;
  // A plan made from an order is not offered the order's own name.
  const QString base = QFileInfo(path_).completeBaseName() + (solved_ ? "-plan" : "");
  // The dialog writes the chosen filter back into this variable, which then decides the suffix of
  // a name typed without one: "plan" under the CSV filter becomes plan.csv.
  QString filter = JsonPlanFilter;
  QString path =
      QFileDialog::getSaveFileName(this, tr("Save plan as"), lastDirectory() + "/" + base + ".json",
                                   JsonPlanFilter + ";;" + CsvPlanFilter, &filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += filter == CsvPlanFilter ? ".csv" : ".json";
  rememberDirectory(path);
  // WritePlanFile returns the reason it failed, so an empty string means the file was written.
  const QString failed = RodDisplay::WritePlanFile(*view_->plan(), path);
  if (!failed.isEmpty())
    QMessageBox::warning(this, tr("Cannot save %1").arg(QFileInfo(path).fileName()), failed);
}

void PlanWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers the drop only to a widget that accepted the drag, so a drag without a local file
  // is turned away here.
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PlanWindow::dropEvent(QDropEvent* event) {
  // The path is copied out now because the mime data belongs to the event, which is gone when the
  // queued call runs.
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The dialog a broken file shows must not run inside the drag's own event loop.
  QMetaObject::invokeMethod(
      this, [this, path] { startOpening(path); }, Qt::QueuedConnection);
}

QString PlanWindow::lastDirectory() const {
  const QString remembered = QSettings().value(DirectoryKey).toString();
  // The remembered folder wins, and the shown plan's folder stands in when none is stored. With
  // neither the result is empty, which leaves the choice to the open dialog.
  return remembered.isEmpty() && !path_.isEmpty() ? QFileInfo(path_).absolutePath() : remembered;
}

void PlanWindow::rememberDirectory(const QString& file) {
  // A default QSettings is stored under the application's names, so the folder is still known in
  // the next run.
  QSettings().setValue(DirectoryKey, QFileInfo(file).absolutePath());
}

// Nothing watches path_, so code that changes it has to call this afterwards.
void PlanWindow::updateTitle() {
  setWindowTitle(path_.isEmpty() ? QStringLiteral("rodplan")
                                 : QFileInfo(path_).fileName() + QStringLiteral(" - rodplan"));
}

} // namespace RodPlan
