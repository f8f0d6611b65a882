#include <RodDisplay/plansheets/QrCode.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace RodDisplay {

namespace {

struct FreeQrCode {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

struct FreeQrInput {
  void operator()(QRinput* input) const { QRinput_free(input); }
};

// The extended channel that tells a reader the bytes are UTF-8, so that it does not guess at
// another character set for a name in Cyrillic or Greek.
constexpr unsigned Utf8Channel = 26;

std::string EncodeFailure(int error) {
  if (error == ERANGE) return "the text is longer than a QR code holds";
  return std::strerror(error);
}

} // namespace

QrCode QrCode::Encode(std::string_view utf8) {
  errno = 0;
  std::unique_ptr<QRinput, FreeQrInput> input(QRinput_new2(0, QR_ECLEVEL_M));
  std::unique_ptr<QRcode, FreeQrCode> encoded;
  if (input && QRinput_appendECIheader(input.get(), Utf8Channel) == 0 &&
      QRinput_append(input.get(), QR_MODE_8, static_cast<int>(utf8.size()),
                     reinterpret_cast<const unsigned char*>(utf8.data())) == 0)
    encoded.reset(QRcode_encodeInput(input.get()));
  if (!encoded)
    throw Exception("Cannot make a QR code of " + std::to_string(utf8.size()) +
                    " bytes: " + EncodeFailure(errno));
  QrCode code;
  code.size_ = encoded->width;
  const size_t modules = static_cast<size_t>(code.size_) * static_cast<size_t>(code.size_);
  code.modules_.resize(modules);
  // The low bit of each of the library's bytes is the module's colour; the others say what the
  // module is part of.
  for (size_t i = 0; i < modules; ++i)
    code.modules_[i] = encoded->data[i] & 1;
  return code;
}

void PaintQrCode(QPainter& painter, const QrCode& code, const QRectF& rect) {
  const int side = code.size() + 2 * QrQuietZone;
  const double module = std::min(rect.width(), rect.height()) / side;
  const QPointF origin(rect.center().x() - module * side / 2,
                       rect.center().y() - module * side / 2);
  painter.fillRect(QRectF(origin, QSizeF(module * side, module * side)), Qt::white);
  QPainterPath dark;
  dark.setFillRule(Qt::WindingFill);
  // Each row's runs of dark modules as one rectangle, so that the shape has few parts.
  for (int y = 0; y < code.size(); ++y)
    for (int x = 0; x < code.size();) {
      if (!code.dark(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < code.size() && code.dark(x, y))
        ++x;
      dark.addRect(origin.x() + (QrQuietZone + start) * module,
                   origin.y() + (QrQuietZone + y) * module, (x - start) * module, module);
    }
  painter.fillPath(dark, painter.pen().color());
}

} // namespace RodDisplay
