#pragma once
// The clipboard's text, as the program's text boxes copy and paste it.

#include <QString>

namespace platform {

QString GetClipboardText();
void SetClipboardText(const QString& text);

}  // namespace platform
