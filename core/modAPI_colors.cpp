#include "core/modAPI_colors.h"

#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_geometry.h"
#include "platform/Colors.h"
#include "platform/Screen.h"

namespace modAPI {
namespace {

constexpr std::array<std::int32_t, 12> kToolPalette{
    RGB(255, 159, 0), RGB(0, 191, 191),   RGB(255, 0, 255), RGB(0, 191, 0),
    RGB(0, 0, 255),   RGB(255, 0, 0),     RGB(127, 127, 0), RGB(180, 0, 255),
    RGB(255, 127, 127), RGB(127, 176, 255), RGB(125, 125, 125), RGB(212, 212, 212)};

// The cycle runs through the first ten palette entries only.
constexpr std::int32_t kLastCycleIndex = 9;

MetricsSource& Metrics() {
  static MetricsSource source = nullptr;
  return source;
}

std::int32_t Metric(std::int32_t index) {
  return Metrics() ? Metrics()(index) : platform::GetSystemMetrics(index);
}

std::int32_t Channel(double v) { return std::clamp<std::int32_t>(vb::CLng(v), 0, 255); }

}  // namespace

std::int32_t NextToolColor(std::int32_t kind, bool reset) {
  if (kind < 0 || kind >= static_cast<std::int32_t>(ToolColorCounter.size())) return 0;
  std::int32_t& counter = ToolColorCounter[static_cast<std::size_t>(kind)];
  if (reset) {
    counter = 0;
    return 0;
  }
  const std::int32_t offset = kind == 1 ? 4 : 0;
  // A counter changed from outside could point anywhere: keep the index on the palette.
  const std::int32_t index = std::clamp(counter + offset, 0, kLastCycleIndex);
  const std::int32_t colour = kToolPalette[static_cast<std::size_t>(index)];
  ++counter;
  if (counter + offset > kLastCycleIndex) counter = -offset;
  return colour;
}

float Luminance(std::int32_t colour) {
  const std::uint32_t c = static_cast<std::uint32_t>(colour);
  const float r = static_cast<float>(c & 255) / 255.0f;
  const float g = static_cast<float>((c >> 8) & 255) / 255.0f;
  const float b = static_cast<float>((c >> 16) & 255) / 255.0f;
  return static_cast<float>(0.2126 * r + 0.7152 * g + 0.0722 * b);
}

ColorChannels ColorToRGB(std::int32_t colour) {
  std::int64_t c = colour;
  if (colour < 0) c = platform::GetSysColor(static_cast<std::int32_t>(colour & 255));
  return ColorChannels{static_cast<std::int32_t>(c & 255),
                       static_cast<std::int32_t>((c & 65280) / 256),
                       static_cast<std::int32_t>(vb::Int(static_cast<double>(c) / 65536.0))};
}

// With percent 100 (all the program passes) a plain linear blend: step 0 is A and step
// stepCount - 1 is B. Other percents scale A up and B down; channels that leave 0 to 255
// through that are clamped.
std::int32_t BlendColor(std::int32_t stepIndex, std::int32_t stepCount, std::int32_t colourA,
                        std::int32_t colourB, std::int32_t percent) {
  const float f = percent != 0 ? static_cast<float>(1.0 / (percent / 100.0)) : 1000000.0f;
  std::int32_t last = stepCount - 1;
  if (last == 0) last = 1;
  const std::int32_t i = std::min(stepIndex, last);
  const ColorChannels a = ColorToRGB(colourA), b = ColorToRGB(colourB);
  auto up = [&](std::int32_t ch) { return vb::CLng(static_cast<double>(f) * ch); };
  auto down = [&](std::int32_t ch) { return vb::CLng(ch / static_cast<double>(f)); };
  const float t = static_cast<float>(static_cast<double>(i) / last);
  auto mix = [&](std::int32_t sa, std::int32_t sb) {
    return Channel(static_cast<double>(t) * (static_cast<double>(sb) - sa) + sa);
  };
  return RGB(mix(up(a.Red), down(b.Red)), mix(up(a.Green), down(b.Green)),
             mix(up(a.Blue), down(b.Blue)));
}

std::int32_t SystemMetricOr(std::int32_t index, std::int32_t fallback) {
  if (Metric(platform::SM_CMONITORS) == 0) return fallback;
  return Metric(index);
}

void InitVirtualScreen() {
  // The screen object's size in twips over the twips per pixel is the primary screen in pixels.
  const std::int32_t w = Metric(platform::SM_CXSCREEN);
  const std::int32_t h = Metric(platform::SM_CYSCREEN);
  VirtualScreenLeft = SystemMetricOr(platform::SM_XVIRTUALSCREEN, 0);
  VirtualScreenTop = SystemMetricOr(platform::SM_YVIRTUALSCREEN, 0);
  VirtualScreenRight = SystemMetricOr(platform::SM_CXVIRTUALSCREEN, w) + VirtualScreenLeft;
  VirtualScreenBottom = SystemMetricOr(platform::SM_CYVIRTUALSCREEN, h) + VirtualScreenTop;
}

void SetMetricsSourceForTests(MetricsSource source) { Metrics() = source; }

}  // namespace modAPI
