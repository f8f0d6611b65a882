#include <RodDisplay/platform/qt/Application.h>

#include <RodDisplay/platform/qt/Accessibility.h>
#include <RodDisplay/platform/qt/QtDialogs.h>
#include <RodDisplay/platform/qt/QtWidgetSet.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/QtFontEngine.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QApplication>
#include <QPalette>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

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

// What to do when the windowing platform cannot start, on one line.
std::string NoDisplayAdvice() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::string_view(platform) != "xcb")
    return std::string("Cannot start the windowing platform \"") + platform +
           "\" that QT_QPA_PLATFORM names";
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    return std::string("Cannot open the X display \"") + display +
           "\" that DISPLAY names: set DISPLAY to a running X display, or unset it and start the "
           "window with scripts/run-window.sh, which runs it on a virtual display";
  return "No display: set DISPLAY to an X display, or start the window with "
         "scripts/run-window.sh, which runs it on a virtual display";
}

// Qt's messages while the QApplication is being made. A platform that cannot start is a fatal
// message, after which Qt would abort: instead the program ends with one line saying what to
// set, and status 1. Any other message is passed on once the QApplication exists.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage> heldMessages;

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplayAdvice().c_str());
    std::exit(EXIT_FAILURE);
  }
  heldMessages.push_back({type, context.category ? context.category : "", text});
}

std::unique_ptr<QApplication> MakeQtApplication() {
  const QtMessageHandler previous = qInstallMessageHandler(HoldStartUpMessage);
  auto application = std::make_unique<QApplication>(argumentCount, arguments);
  qInstallMessageHandler(previous);
  for (const HeldMessage& message : heldMessages)
    qt_message_output(message.type,
                      QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                      message.text);
  heldMessages.clear();
  return application;
}

} // namespace

TApplication::TApplication()
    : TComponent(nullptr), widgetSet_(std::make_unique<QtWidgetSet>()),
      dialogs_(std::make_unique<QtDialogService>(Title)) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  if (!QApplication::instance()) ownQtApplication_ = MakeQtApplication();
  InstallAccessibility();
  UseQtFonts();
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
