// The CSV plan reader on arbitrary bytes. The only outcomes allowed are a plan, or messages
// "plan.csv:LINE:COLUMN: text" each at a line and column the text has; a plan read, written as
// JSON and read by the JSON reader, is the same plan, so the two readers agree. Anything else
// aborts.

#include "PlanFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckReader(data, size, RodDisplay::PlanFormat::Csv);
  return 0;
}
