#pragma once
// Qt's font engine behind the raster's font interface. It needs a running QGuiApplication when
// it first measures or draws text (tests run one on the offscreen platform).

#include <RodDisplay/platform/graphics/Font.h>

namespace RodDisplay {

FontEngine& QtFonts();
// Installs Qt's engine unless an engine is installed already (a test's, say).
void UseQtFonts();

} // namespace RodDisplay
