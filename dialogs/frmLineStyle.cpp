#include "dialogs/frmLineStyle.h"

#include <algorithm>

#include "core/Rounding.h"
#include "platform/DeviceContext.h"

namespace {
constexpr std::int32_t kTextCaption = 124;  // "Select Line Style"
constexpr std::int32_t kTextOK = 210;
}  // namespace

frmLineStyle::frmLineStyle() : tmrFocus(*this, [this] { LineSelect.SetFocus(); }) {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("Select Line Style"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  okSub_ = cmdOK.Click.Subscribe([this] { cmdOK_Click(); });
  dblSub_ = LineSelect.DoubleClick.Subscribe([this] { cmdOK_Click(); });
}

frmLineStyle::~frmLineStyle() = default;

void frmLineStyle::Form_Load() {
  platform::SetFixedClientSize(*this, ClientSize, ClientSize);
  setBackColor(DialogLook::Background);
  FormFrame.setFrameStyle(3);
  FormFrame.Move(0, 0, ClientSize, ClientSize);
  Scene().Add(FormFrame);
  LineSelect.AttachTo(host_);
  LineSelect.Move(8, 8, 145, 97);
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 36, 112);
  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { SetRuntimeTexts(); });
  setTopmost(true);
}

void frmLineStyle::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextCaption, [this](const QString& t) { setCaption(t); });
  DialogLook::ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
}

void frmLineStyle::GetLineStyle(std::int32_t& RefLineIndex, platform::Form* owner) {
  Load();
  LineSelect.setLineIndex(RefLineIndex);
  Cancelled = true;
  tmrFocus.Start();
  platform::ShowModalDialog(*this, owner, [this] { LineSelect.SetFocus(); });
  tmrFocus.Stop();
  if (!Cancelled) RefLineIndex = LineSelect.LineIndex();
}

void frmLineStyle::HideDialog() {
  tmrFocus.Stop();
  Hide();
}

void frmLineStyle::cmdOK_Click() {
  Cancelled = false;
  HideDialog();
}

void frmLineStyle::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  if (keyCode == platform::vbKeyEscape) {
    keyCode = 0;
    HideDialog();
  } else if (keyCode == platform::vbKeyReturn) {
    keyCode = 0;
    cmdOK_Click();
  }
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
