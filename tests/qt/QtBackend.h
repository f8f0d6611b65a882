#pragma once
// The application's Qt backend for a test, with a dialog service that records what it is asked to
// show. No event handled during the test may end in the error box. Made before any form, which
// gets its widgets as it is built.

#include "ScriptedDialogs.h"
#include <RodDisplay/platform/qt/Application.h>

#include <gtest/gtest.h>

struct QtBackend {
  QtBackend() {
    Application().Initialize();
    SetDialogService(&dialogs);
  }
  ~QtBackend() {
    SetDialogService(nullptr);
    EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front().Text;
  }
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  ScriptedDialogs dialogs;
};
