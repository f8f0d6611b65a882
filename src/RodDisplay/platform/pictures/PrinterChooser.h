#pragma once
// The print dialog of a dialog service. A service that is also a PrinterChooser offers printing;
// one that is not answers every print as cancelled, since it has nobody to ask.

#include <memory>

class QPagedPaintDevice;

namespace RodDisplay {

class PrinterChooser {
public:
  virtual ~PrinterChooser() = default;
  // The printer to paint on when confirmed, null when cancelled.
  virtual std::unique_ptr<QPagedPaintDevice> ChoosePrinter() = 0;
};

} // namespace RodDisplay
