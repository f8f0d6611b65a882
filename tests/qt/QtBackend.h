#pragma once
// The application's Qt backend for a test, with a dialog service that records what it is asked to
// show. No event handled during the test may end in the error box. Made before any form, which
// gets its widgets as it is built.

#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"
#include <RodDisplay/platform/qt/Application.h>

#include <gtest/gtest.h>

#include <optional>

struct QtBackend {
  // The backend installs its own dialogs, which the scripted ones replace.
  QtBackend() {
    RodDisplay::Application().Initialize();
    installed.emplace(dialogs);
  }
  ~QtBackend() { EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front().Text; }
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  ScriptedDialogs dialogs;
  std::optional<ScopedDialogService> installed;
};
