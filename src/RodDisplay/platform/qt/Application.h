#pragma once
// The application object: owns the forms, runs the message loop, and is the one place where an
// error raised by an event handler ends.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/controls/Form.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace RodDisplay {

class QtDialogService;
class QtWidgetSet;

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Creates the QApplication when none exists, installs the widget set, the accessibility
  // interfaces, the real dialogs and the system colours.
  void Initialize();
  // Constructs the form with this application as owner; the first form created is the main
  // window. A form that cannot be built (a malformed layout, say) ends the start-up before any
  // window is shown: its error is reported and the program exits with status 1.
  template <class F> void CreateForm(F*& reference) {
    StartUp([&] { reference = new F(this); });
    if (!mainForm_) mainForm_ = reference;
  }
  // Shows the main window and runs the message loop until the main window is closed; then
  // destroys the form. A QApplication that Initialize created ends with it.
  void Run();

  // The error box's title.
  std::string Title = "Test rods";

  // Every event that reaches our code from Qt passes through here: runs the action; an Exception
  // (or other std::exception) is caught and shown by HandleException; the window goes on.
  void Dispatch(const std::function<void()>& action);
  // Shows the error's message in the error box, with a full stop appended when its last
  // character sorts after '.'.
  void HandleException(const std::exception& error);

  TForm* MainForm() const { return mainForm_; }
  // Processes pending events (for tests).
  void ProcessMessages();

private:
  void StartUp(const std::function<void()>& createForm);
  // Destroys the remaining forms, uninstalls the backend and ends the QApplication made by
  // Initialize.
  void Shutdown();

  TForm* mainForm_ = nullptr;
  std::unique_ptr<QApplication> ownQtApplication_;
  std::unique_ptr<QtWidgetSet> widgetSet_;
  std::unique_ptr<QtDialogService> dialogs_;
};

// The one application object.
TApplication& Application();

} // namespace RodDisplay
