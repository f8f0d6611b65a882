/*
 * Resolves system colours through one replaceable function, initially the classic table.
 */
#include <RodDisplay/platform/graphics/Color.h>

#include <utility>

namespace RodDisplay {

namespace {
TColor ClassicColor(SystemColor which) {
  switch (which) {
  case SystemColor::WindowText:
    return 0x000000;
  case SystemColor::BtnFace:
    return 0xF0F0F0;
  }
  return 0x000000;
}

SystemColorResolver& Resolver() {
  static SystemColorResolver resolver = ClassicColor;
  return resolver;
}
} // namespace

void SetSystemColorResolver(SystemColorResolver resolver) {
  // An empty function brings back the classic colours, so the resolver stays callable.
  Resolver() = resolver ? std::move(resolver) : SystemColorResolver(ClassicColor);
}

TColor SystemColorToRGB(TColor color) {
  // For clBtnFace, 0xFF00000F, the mask leaves 15, which is BtnFace.
  return Resolver()(static_cast<SystemColor>(color & 0x00FFFFFFu)) & 0xFFFFFFu;
}

} // namespace RodDisplay
