#include <RodDisplay/platform/qt/Application.h>

#include <RodDisplay/platform/graphics/QtConvert.h>
#include <RodDisplay/platform/qt/QtDialogs.h>
#include <RodDisplay/platform/qt/QtWidgetSet.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QApplication>
#include <QPalette>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace RodDisplay {

namespace {

// The user's current colours, from the palette of the running application.
TColor PaletteColor(SystemColor which) {
  QPalette palette = QApplication::palette();
  return FromQColor(
      palette.color(which == SystemColor::BtnFace ? QPalette::Button : QPalette::WindowText));
}

// QApplication keeps references to its arguments for its whole life.
int argumentCount = 1;
char programName[] = "rods";
char* arguments[] = {programName, nullptr};

} // namespace

TApplication::TApplication()
    : TComponent(nullptr), widgetSet_(std::make_unique<QtWidgetSet>()),
      dialogs_(std::make_unique<QtDialogService>(Title)) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  if (!QApplication::instance())
    ownQtApplication_ = std::make_unique<QApplication>(argumentCount, arguments);
  SetWidgetSet(widgetSet_.get());
  SetDialogService(dialogs_.get());
  SetSystemColorResolver(PaletteColor);
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  while (mainForm_->Visible())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  delete mainForm_;
  mainForm_ = nullptr;
  // The program ends with its main window; a QApplication made by Initialize goes with it.
  if (ownQtApplication_) Shutdown();
}

void TApplication::Dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

void TApplication::StartUp(const std::function<void()>& createForm) {
  try {
    createForm();
  } catch (const std::exception& error) {
    // Nothing half-built is shown: the failed form is already gone with what it made.
    std::fprintf(stderr, "%s\n", error.what());
    HandleException(error);
    Shutdown();
    std::exit(EXIT_FAILURE);
  }
}

void TApplication::HandleException(const std::exception& error) {
  std::string message =
      dynamic_cast<const std::bad_alloc*>(&error) ? EOutOfMemory().Message() : error.what();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  Dialogs().Error(Title, message);
}

void TApplication::ProcessMessages() {
  QApplication::processEvents();
}

void TApplication::Shutdown() {
  while (ComponentCount() > 0)
    delete Components(ComponentCount() - 1);
  mainForm_ = nullptr;
  SetWidgetSet(nullptr);
  SetDialogService(nullptr);
  SetSystemColorResolver(nullptr);
  ownQtApplication_.reset();
}

TApplication& Application() {
  // Never destroyed: forms still open at exit must not outlive a QApplication torn down first.
  static TApplication* application = new TApplication;
  return *application;
}

} // namespace RodDisplay
