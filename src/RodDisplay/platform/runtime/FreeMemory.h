#pragma once

namespace RodDisplay {

// Hands the heap's free pages back to the system, so that the memory of many objects freed at
// once (a Clear of thousands of pictures) leaves the process instead of staying resident.
void ReturnFreeMemoryToSystem();

} // namespace RodDisplay
