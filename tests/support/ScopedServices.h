#pragma once
// Services a test installs for its own span: each guard installs one and takes it away again
// when it goes, however the test ends, so that a failed assertion leaves nothing installed for
// the next test.

#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/WidgetSet.h>
#include <RodDisplay/platform/graphics/Color.h>

#include <utility>

class ScopedDialogService {
public:
  explicit ScopedDialogService(RodDisplay::DialogService& service) {
    RodDisplay::SetDialogService(&service);
  }
  ~ScopedDialogService() { RodDisplay::SetDialogService(nullptr); }
  ScopedDialogService(const ScopedDialogService&) = delete;
  ScopedDialogService& operator=(const ScopedDialogService&) = delete;
};

class ScopedWidgetSet {
public:
  explicit ScopedWidgetSet(RodDisplay::WidgetSet& widgetSet) {
    RodDisplay::SetWidgetSet(&widgetSet);
  }
  ~ScopedWidgetSet() { RodDisplay::SetWidgetSet(nullptr); }
  ScopedWidgetSet(const ScopedWidgetSet&) = delete;
  ScopedWidgetSet& operator=(const ScopedWidgetSet&) = delete;
};

// The user's colours as the resolver says; the classic ones again afterwards.
class ScopedSystemColors {
public:
  explicit ScopedSystemColors(RodDisplay::SystemColorResolver resolver) {
    RodDisplay::SetSystemColorResolver(std::move(resolver));
  }
  ~ScopedSystemColors() { RodDisplay::SetSystemColorResolver(nullptr); }
  ScopedSystemColors(const ScopedSystemColors&) = delete;
  ScopedSystemColors& operator=(const ScopedSystemColors&) = delete;
};
