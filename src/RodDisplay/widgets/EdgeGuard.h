#pragma once
// Where the widgets' errors end: every public function and event that runs the components'
// code does so through Guarded, so that no exception leaves a widget into its caller's Qt code.

#include <RodDisplay/platform/runtime/Errors.h>

#include <QString>

#include <exception>
#include <new>
#include <optional>

namespace RodDisplay {

// Runs `action`; the message of whatever it raised, or nothing when it succeeded.
template <class Action> std::optional<QString> Guarded(Action&& action) noexcept {
  try {
    action();
    return std::nullopt;
  } catch (const Exception& error) {
    return QString::fromStdString(error.Message());
  } catch (const std::bad_alloc&) {
    return QString::fromStdString(EOutOfMemory().Message());
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

} // namespace RodDisplay
