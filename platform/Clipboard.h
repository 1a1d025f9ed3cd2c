#pragma once
// The clipboard: the text the program's text boxes copy and paste, and the picture the
// screenshot command puts there.

#include <QString>

#include "platform/Image.h"

namespace platform {

QString GetClipboardText();
void SetClipboardText(const QString& text);

// Empties the clipboard and puts the image on it as a bitmap; false when there is no
// clipboard (no application object) or the image is empty.
bool SetClipboardImage(const Image& image);
// The clipboard's picture as an opaque image; empty when it holds none.
Image GetClipboardImage();

}  // namespace platform
