#include "platform/Font.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace platform {
namespace {

constexpr const char* kTahomaPath = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahomaBoldPath = "/usr/share/wine/fonts/tahomabd.ttf";
// The symbol font with the arrow and cross glyphs of small buttons.
constexpr const char* kMarlettPath = "/usr/share/wine/fonts/marlett.ttf";
constexpr const char* kFallbackFamily = "DejaVu Sans";

// The installed faces, registered once: face name (lower case) -> family to draw with.
const std::map<QString, QString>& Faces() {
  static const std::map<QString, QString> faces = [] {
    std::map<QString, QString> m;
    for (const char* path : {kTahomaPath, kTahomaBoldPath, kMarlettPath}) {
      if (!QFile::exists(QString::fromLatin1(path))) continue;
      const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
      if (id < 0) continue;
      for (const QString& family : QFontDatabase::applicationFontFamilies(id))
        m.emplace(family.toLower(), family);
    }
    return m;
  }();
  return faces;
}

// Measuring and drawing share one kind of device: a 96-dpi image.
const QImage& MeasureDevice() {
  static const QImage device(1, 1, QImage::Format_RGBX8888);
  return device;
}

// The toolkit font and its metrics of the fonts in use: resolving a face and building its
// metrics costs far more than measuring a text, and a layout measures many texts. The widths
// measured in each font are kept as well: every paint of a panel lays out the same captions
// again, and shaping a text costs far more than looking it up.
struct Resolved {
  Font font;
  QFont qfont;
  QFontMetrics metrics;
  QHash<QString, std::int32_t> widths;
};

std::int32_t CachedWidth(Resolved& resolved, const QString& line) {
  // Enough for every caption and read-out of a full set of panels; a program that measures
  // more distinct texts (a long file name being typed) starts the table again.
  constexpr qsizetype kWidths = 4096;
  auto& widths = resolved.widths;
  if (const auto it = widths.constFind(line); it != widths.constEnd()) return *it;
  if (widths.size() >= kWidths) widths.clear();
  const std::int32_t w = resolved.metrics.horizontalAdvance(line);
  widths.insert(line, w);
  return w;
}

Resolved& ResolvedFont(const Font& font) {
  constexpr std::size_t kFonts = 16;
  // Never destroyed: toolkit fonts must not outlive the application object's font database,
  // and the cache lives until the process ends.
  static auto* const entries = [] {
    auto* v = new std::vector<Resolved>();
    v->reserve(kFonts);
    return v;
  }();
  std::vector<Resolved>& cache = *entries;
  static std::size_t next = 0;
  for (Resolved& r : cache)
    if (r.font == font) return r;
  QFont q = ToQFont(font);
  Resolved entry{font, q, QFontMetrics(q, &MeasureDevice()), {}};
  if (cache.size() < kFonts) {
    cache.push_back(std::move(entry));
    return cache.back();
  }
  Resolved& slot = cache[next];
  next = (next + 1) % kFonts;
  slot = std::move(entry);
  return slot;
}

}  // namespace

std::int32_t PointsToPixels(float points) {
  // Point sizes are positive and small; halves go away from zero as the system's MulDiv does.
  const double px = std::fabs(static_cast<double>(points)) * 96.0 / 72.0;
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::floor(px + 0.5)));
}

bool FaceInstalled(const QString& name) { return Faces().count(name.toLower()) != 0; }

QString ResolvedFamily(const QString& name) {
  const auto& faces = Faces();
  if (auto it = faces.find(name.toLower()); it != faces.end()) return it->second;
  if (QFontDatabase::families().contains(name, Qt::CaseInsensitive) &&
      name.compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) != 0)
    return name;
  return QString::fromLatin1(kFallbackFamily);
}

QFont ToQFont(const Font& font) {
  QFont f(ResolvedFamily(font.Name));
  f.setPixelSize(PointsToPixels(font.Size));
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setStrikeOut(font.Strikethrough);
  // Crisp one-colour glyphs like classic screen fonts: a halo drawn around a text at
  // one-pixel offsets must meet the text without a blended seam.
  f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  return f;
}

QStringList SplitLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar(u'\r'), QChar(u'\n'));
  return t.split(QChar(u'\n'));
}

std::int32_t LineHeight(const Font& font) {
  const QFontMetrics& m = ResolvedFont(font).metrics;
  return m.ascent() + m.descent();
}

std::int32_t LineWidth(const Font& font, const QString& line) {
  return CachedWidth(ResolvedFont(font), line);
}

TextSize MeasureText(const Font& font, const QString& text) {
  Resolved& resolved = ResolvedFont(font);
  const QFontMetrics& m = resolved.metrics;
  TextSize size;
  const QStringList lines = SplitLines(text);
  for (const QString& line : lines) size.Width = std::max(size.Width, CachedWidth(resolved, line));
  size.Height = static_cast<std::int32_t>(lines.size()) * (m.ascent() + m.descent());
  return size;
}

}  // namespace platform
