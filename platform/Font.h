#pragma once
// Fonts as the program names them: a face name and a size in points, mapped to pixels at
// 96 dpi. "Tahoma" is Debian's metric-compatible face from fonts-wine when it is installed and
// DejaVu Sans otherwise; every font is measured and drawn with the same metrics, so a text
// that was measured to fit is drawn to fit.

#include <QString>
#include <QStringList>
#include <cstdint>

class QFont;

namespace platform {

struct Font {
  QString Name = QStringLiteral("Tahoma");
  float Size = 8.25f;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct TextSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TextSize&, const TextSize&) = default;
};

// The character height in pixels of a size in points at 96 dpi (8.25 pt gives 11).
std::int32_t PointsToPixels(float points);

// Whether the program's own copy of a face (Tahoma, Marlett from fonts-wine) is installed.
bool FaceInstalled(const QString& name);

// The family that draws `name`: the installed face, or the fallback.
QString ResolvedFamily(const QString& name);

// The height of one line: ascent plus descent.
std::int32_t LineHeight(const Font& font);
std::int32_t LineWidth(const Font& font, const QString& line);
// A text's extent: the widest line and the sum of the line heights. Lines are separated by
// "\r\n" (a lone "\n" or "\r" counts as well); the empty text is one empty line.
TextSize MeasureText(const Font& font, const QString& text);
QStringList SplitLines(const QString& text);

// For platform code: the toolkit font for `font`, unhinted sizes never used.
QFont ToQFont(const Font& font);

}  // namespace platform
