#include "dialogs/frmLineStyle.h"

#include <algorithm>

#include "core/Rounding.h"
#include "platform/DeviceContext.h"

namespace {
constexpr std::int32_t kTextCaption = 124;  // "Select Line Style"
}  // namespace

frmLineStyle::frmLineStyle() : SingleForm(QStringLiteral("Select Line Style"), kTextCaption) {
  dblSub_ = LineSelect.DoubleClick.Subscribe([this] { cmdOK_Click(); });
}

frmLineStyle::~frmLineStyle() = default;

void frmLineStyle::LoadPicker(platform::ControlHost& host) {
  LineSelect.AttachTo(host);
  LineSelect.Move(8, 8, 145, 97);
}

void frmLineStyle::GetLineStyle(std::int32_t& RefLineIndex, platform::Form* owner) {
  Load();
  LineSelect.setLineIndex(RefLineIndex);
  if (RunModal(owner)) RefLineIndex = LineSelect.LineIndex();
}

platform::Image frmLineStyle::LinePicture(std::int32_t LineIndex) {
  platform::Image picture(PictureWidth, PictureHeight, 0xFFFFFF);
  if (LineIndex < 0) return picture;
  platform::DeviceContext dc(picture);
  std::int32_t width = 1;
  std::int32_t style = platform::PS_SOLID;
  if (LineIndex == 0) style = platform::PS_DOT;
  else if (LineIndex == 1) style = platform::PS_DASH;
  else width = std::min(LineIndex - 1, PictureHeight);
  dc.SetPen(style, width, 0);
  const std::int32_t y = vb::CLng((PictureHeight - width) / 2.0);
  dc.MoveTo(-10, y);
  dc.LineTo(PictureWidth + 3, y);
  return picture;
}

platform::PictureRef frmLineStyle::GetLinePicture(std::int32_t LineIndex) {
  return platform::Picture::Bitmap(LinePicture(LineIndex));
}
