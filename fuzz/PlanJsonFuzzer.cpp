// The JSON plan reader on arbitrary bytes. The only outcomes allowed are a plan, or messages
// "plan.json:LINE:COLUMN: text" each at a line and column the text has; a plan read, written back
// as JSON with its exact lengths and read again, is the same plan. Anything else aborts.

#include "PlanFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckReader(data, size, RodDisplay::PlanFormat::Json);
  return 0;
}
