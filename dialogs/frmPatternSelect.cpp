#include "dialogs/frmPatternSelect.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTextCaption = 122;  // "Select Patterns"
constexpr std::int32_t kTextFirstTab = 230;  // "Pattern 1" ... "Pattern 5"
constexpr std::int32_t kTextCancel = 227;
constexpr std::int32_t kTextOK = 210;
constexpr std::int32_t kTextPreview = 123;  // "Combined pattern preview"

// The tick: a check mark in three shades of yellow with a black outline; '.' is the mask.
constexpr const char* kTick[10] = {
    "........kk",
    ".......kak",
    "......kabk",
    "k....kabk.",
    "kk..kabk..",
    "kakkabk...",
    "kabacbk...",
    ".kabck....",
    "..kck.....",
    "...k......",
};

}  // namespace

platform::Image frmPatternSelect::TickPicture() {
  platform::Image image(10, 10, TickMask);
  for (std::int32_t y = 0; y < 10; ++y) {
    for (std::int32_t x = 0; x < 10; ++x) {
      switch (kTick[y][x]) {
        case 'k': image.SetPixel(x, y, 0); break;
        case 'a': image.SetPixel(x, y, 0x10E6FF); break;  // RGB(255,230,16)
        case 'b': image.SetPixel(x, y, 0x00BCD0); break;  // RGB(208,188,0)
        case 'c': image.SetPixel(x, y, 0x007390); break;  // RGB(144,115,0)
        default: break;
      }
    }
  }
  return image;
}

frmPatternSelect::frmPatternSelect() : tick_(platform::Picture::Bitmap(TickPicture())) {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("Select Patterns"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(PatternSlotCount); ++i)
    subs_.push_back(btnTab[static_cast<std::size_t>(i)].Click.Subscribe([this, i] { btnTab_Click(i); }));
  subs_.push_back(cmdOK.Click.Subscribe([this] { cmdOK_Click(); }));
  subs_.push_back(cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); }));
  subs_.push_back(PatternSelect.SelectionChanged.Subscribe([this] { UpdatePreview(); }));
  subs_.push_back(PatternSelect.Finish.Subscribe([this] { cmdOK_Click(); }));
}

frmPatternSelect::~frmPatternSelect() = default;

void frmPatternSelect::Form_Load() {
  using DialogLook::Tahoma;
  DialogLook::SetUpDialogForm(*this, FormFrame, ClientWidth, ClientHeight);
  FrameTabs.setFrameStyle(1);
  FrameTabs.Move(12, 8, 493, 401);
  FrameTabTop.setFrameStyle(1);
  FrameTabTop.Move(-4, 3, 600, 23);
  lblPreview.Move(96, 460, 103, 29);
  lblPreview.setCaption(QStringLiteral("Combined pattern preview"));
  lblPreview.setForeColor(DialogLook::LightText);
  lblPreview.setBackStyle(platform::vbTransparent);
  lblPreview.setFont(Tahoma());
  for (platform::WindowlessControl* c :
       std::initializer_list<platform::WindowlessControl*>{&FrameTabTop, &FrameTabs,
                                                          &lblPreview})
    Scene().Add(*c);

  PatternSelect.AttachTo(host_);
  PatternSelect.Move(20, 12, 481, 393);
  for (std::size_t i = 0; i < btnTab.size(); ++i) {
    OrvaneButtonXP& tab = btnTab[i];
    DialogLook::SetUpTabButton(tab, host_, QStringLiteral("Pattern %1").arg(i + 1),
                               28 + 92 * static_cast<std::int32_t>(i), 404, 93, 25, Tahoma(),
                               TabFace);
    tab.setMaskColor(static_cast<std::int32_t>(TickMask));
    tab.setPictureWidth(10);
    tab.setPictureHeight(10);
  }
  btnTab[0].setPicture(tick_);
  DialogLook::SetUpCover(picCover, host_, 16, 402, 485, 5);
  DialogLook::SetUpCover(picCoverLine, host_, 20, 404, 477, 5);
  picPreview.AttachTo(host_);
  picPreview.Move(8, 432, PreviewWidth, PreviewHeight);
  picPreview.setBackColor(0xFFFFFF);
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 308, 452);
  DialogLook::SetUpPushButton(cmdCancel, host_, QStringLiteral("Cancel"), 416, 452);

  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { SetRuntimeTexts(); });
  setTopmost(true);
  PatternSelect.Initialize();
}

void frmPatternSelect::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextCaption, [this](const QString& t) { setCaption(t); });
  for (std::size_t i = 0; i < btnTab.size(); ++i)
    DialogLook::ApplyText(kTextFirstTab + static_cast<std::int32_t>(i),
                          [this, i](const QString& t) { btnTab[i].setCaption(t); });
  DialogLook::ApplyText(kTextCancel, [this](const QString& t) { cmdCancel.setCaption(t); });
  DialogLook::ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
  DialogLook::ApplyText(kTextPreview, [this](const QString& t) { lblPreview.setCaption(t); });
}

platform::DialogResult frmPatternSelect::SelectPattern(PatternSlots& PatternArray,
                                                       std::int32_t& SelectedPattern,
                                                       platform::Form* owner) {
  Load();
  for (std::size_t i = 0; i < PatternArray.size(); ++i) EditPatterns[i].CopyFrom(PatternArray[i]);
  CurrentTab = std::clamp(SelectedPattern, 0, static_cast<std::int32_t>(PatternSlotCount) - 1);
  SelectTab(CurrentTab);
  UpdatePreview();
  Cancelled = true;
  platform::ShowModalDialog(*this, owner, [this] { PatternSelect.SetFocus(); });
  if (Cancelled) return platform::DialogResult::Cancelled;
  for (std::size_t i = 0; i < PatternArray.size(); ++i) PatternArray[i].CopyFrom(EditPatterns[i]);
  SelectedPattern = CurrentTab;
  return platform::DialogResult::Accepted;
}

void frmPatternSelect::SelectTab(std::int32_t Index) {
  CurrentTab = Index;
  for (std::size_t i = 0; i < btnTab.size(); ++i)
    btnTab[i].setValue(static_cast<std::int32_t>(i) != Index);
  picCoverLine.ZOrder(0);
  btnTab[static_cast<std::size_t>(Index)].ZOrder(0);
  picCover.ZOrder(0);
  PatternSelect.setSetting(&EditPatterns[static_cast<std::size_t>(Index)]);
  PatternSelect.setAllowNoSelection(Index != 0);
}

void frmPatternSelect::btnTab_Click(std::int32_t Index) {
  SelectTab(Index);
  PatternSelect.SetFocus();
}

void frmPatternSelect::UpdatePreview() {
  for (std::size_t i = 0; i < EditPatterns.size(); ++i) {
    if (EditPatterns[i].Pattern != -1) btnTab[i].setPicture(tick_);
    else if (i > 0) btnTab[i].setPicture(nullptr);
  }
  const PatternPicture::Slots all{&EditPatterns[0], &EditPatterns[1], &EditPatterns[2],
                                  &EditPatterns[3], &EditPatterns[4]};
  picPreview.setPicture(PatternPicture::Draw(all, PreviewWidth, PreviewHeight,
                                             DialogLook::Background, DialogLook::AccentText));
}

void frmPatternSelect::cmdOK_Click() {
  Cancelled = false;
  Hide();
}

void frmPatternSelect::cmdCancel_Click() { Hide(); }

void frmPatternSelect::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  // Enter is the default button's, unless the focus lies on Cancel.
  DialogLook::HandleEscapeAndEnter(keyCode, [this] { cmdCancel_Click(); }, [this] {
    if (cmdCancel.HasFocus()) cmdCancel_Click();
    else cmdOK_Click();
  });
}

platform::PictureRef frmPatternSelect::GetPatternPicture(
    const PatternSetting* Pattern1, const PatternSetting* Pattern2,
    const PatternSetting* Pattern3, const PatternSetting* Pattern4,
    const PatternSetting* Pattern5, std::int32_t picWidth, std::int32_t picHeight,
    std::uint32_t BackgroundColor, std::uint32_t ForegroundColor) {
  const PatternPicture::Slots all{Pattern1, Pattern2, Pattern3, Pattern4, Pattern5};
  return platform::Picture::Bitmap(
      PatternPicture::Draw(all, picWidth, picHeight, BackgroundColor, ForegroundColor));
}
