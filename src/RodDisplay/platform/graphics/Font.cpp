/*
 * Keeps the one installed engine as a bare pointer, so an engine must be uninstalled or replaced
 * before it is destroyed.
 */
#include <RodDisplay/platform/graphics/Font.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

namespace {

FontEngine* installed = nullptr;

} // namespace

FontEngine& Fonts() {
  if (!installed) throw Exception("No font engine is installed");
  return *installed;
}

void SetFontEngine(FontEngine* engine) {
  installed = engine;
}

bool HasFontEngine() {
  return installed != nullptr;
}

} // namespace RodDisplay
