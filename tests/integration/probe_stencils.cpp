// Draws every pattern of the catalogue through a stencil tool into one picture, to look at:
// one row per pattern, four stencils each: solid; dotted and turned; dashed and pre-turned;
// two pixels wide, turned and pre-turned. Usage: probe_stencils OUT.png
#include <QImage>
#include <QString>
#include <cstdio>

#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Windowless.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

constexpr int kNameWidth = 130, kCellWidth = 150, kCellHeight = 110, kColumns = 4;
constexpr double kStencilHeight = 64;

struct Variant {
  std::int32_t lineWidth;
  double angle, preRotation;
  std::uint32_t colour;
};
const Variant kVariants[kColumns] = {
    {2, 0, 0, 0x000000},
    {0, 20 * modAPI::Pi / 180, 0, 0xC00000},
    {1, 0, modAPI::Pi / 6, 0x0000C0},
    {3, 20 * modAPI::Pi / 180, modAPI::Pi / 6, 0x008000},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  platform::Application::Initialize(argc, argv);
  BuildStartupCatalogue();

  const int count = static_cast<int>(modAPI::PatternCatalogue.size());
  platform::Image picture(kNameWidth + kColumns * kCellWidth, count * kCellHeight, 0xFFFFFF);
  platform::DeviceContext dc(picture);
  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  scene.Add(tool);
  tool.Move(0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height()));
  tool.setEditMode(false);  // the patterns alone, no grips

  int items = 0;
  for (int row = 0; row < count; ++row) {
    const modAPI::PatternDef& e = modAPI::PatternCatalogue[static_cast<std::size_t>(row)];
    dc.SetTextColor(0x000000);
    dc.TextOut(4, row * kCellHeight + kCellHeight / 2 - 7, e.Name);
    dc.SetPen(platform::PS_SOLID, 1, 0xE0E0E0);
    dc.MoveTo(0, row * kCellHeight);
    dc.LineTo(picture.Width(), row * kCellHeight);
    for (int column = 0; column < kColumns; ++column) {
      const Variant& v = kVariants[column];
      const double w = kStencilHeight / e.Ratio, h = kStencilHeight;
      const double cx = kNameWidth + column * kCellWidth + kCellWidth / 2.0;
      const double cy = row * kCellHeight + kCellHeight / 2.0;
      PatternSlots list;
      list[0].Pattern = row;
      list[0].PreRotation = v.preRotation;
      tool.setPatternList(list);
      tool.setRectBound({cx - w / 2, cy - h / 2, cx + w / 2 - 1, cy + h / 2 - 1});
      tool.setRotationAngle(v.angle);
      tool.setLineWidth(v.lineWidth);
      tool.setColor(v.colour);
      items += static_cast<int>(tool.DrawList().Items().size());
      scene.Paint(dc);
    }
  }

  const QImage image(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                     picture.Height(), picture.Width() * 4, QImage::Format_RGB32);
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("patterns=%d items=%d\n", count, items);
  return 0;
}
