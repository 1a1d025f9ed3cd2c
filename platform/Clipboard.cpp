#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstring>

namespace platform {

QString GetClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text() : QString();
}

void SetClipboardText(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

bool SetClipboardImage(const Image& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || image.IsEmpty()) return false;
  clipboard->clear();
  // The view borrows the image's words; the clipboard must own its copy.
  clipboard->setImage(ImageView(image).copy());
  return true;
}

Image GetClipboardImage() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return Image();
  const QImage picture = clipboard->image().convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) return Image();
  Image result(picture.width(), picture.height());
  const auto rowBytes = static_cast<std::size_t>(picture.width()) * 4;
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(result.Bits() + static_cast<std::size_t>(y) * picture.width(), picture.constScanLine(y),
                rowBytes);
  }
  return result;
}

}  // namespace platform
