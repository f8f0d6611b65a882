#pragma once
// QR codes for the pieces' labels: text encoded to a square of modules, painted as vector squares
// so that they stay sharp on paper at any resolution.

#include <cstdint>
#include <string_view>
#include <vector>

class QPainter;
class QRectF;

namespace RodDisplay {

class QrCode {
public:
  // The UTF-8 text's bytes, with medium error correction (a fifth of the code may be lost to a
  // scratch or a smudge). Raises Exception "Cannot make a QR code of <n> bytes: <reason>" when
  // the text does not fit the largest code.
  static QrCode Encode(std::string_view utf8);

  // Modules along each side, the quiet zone not included.
  int size() const { return size_; }
  bool dark(int x, int y) const { return modules_[static_cast<size_t>(y * size_ + x)] != 0; }

private:
  int size_ = 0;
  std::vector<uint8_t> modules_;
};

// Modules of light margin that a reader needs around a code.
constexpr int QrQuietZone = 4;

// Paints the code as the largest square that fits the rect, centred, its quiet zone inside it:
// the zone filled light, the dark modules in the painter's pen colour as one filled shape, so
// that neighbouring modules meet without seams.
void PaintQrCode(QPainter& painter, const QrCode& code, const QRectF& rect);

} // namespace RodDisplay
