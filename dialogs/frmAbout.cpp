#include "dialogs/frmAbout.h"

#include <QByteArray>

#include "core/modStorage.h"
#include "platform/Application.h"
#include "platform/Opener.h"
#include "platform/ProgramFiles.h"

namespace {

constexpr std::int32_t kTextMail = 350;      // "E-Mail to the author:"
constexpr std::int32_t kTextHomepage = 352;  // "Check for new versions at:"
constexpr std::int32_t kTextNotice = 354;
constexpr std::int32_t kTextVersion = 355;   // "Version:"
constexpr std::int32_t kTextClose = 245;
constexpr std::int32_t kTextCaption = 374;   // "About "

constexpr std::uint32_t kTitleShadow = 0x404040;
constexpr std::int32_t kLogoSize = 48;

platform::Font TitleFont() {
  platform::Font f;
  f.Name = QStringLiteral("Georgia");
  f.Size = 32.25f;
  f.Italic = true;
  return f;
}

void SetUpLabel(platform::Label& l, std::uint32_t colour, std::int32_t alignment, float x,
                float y, float w, float h, const platform::Font& font) {
  l.setForeColor(colour);
  l.setBackStyle(platform::vbTransparent);
  l.setAlignment(alignment);
  l.setFont(font);
  l.Move(x, y, w, h);
}

}  // namespace

frmAbout::frmAbout() {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("About Kelvaro"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  subs_.push_back(cmdClose.Click.Subscribe([this] { cmdClose_Click(); }));
  subs_.push_back(lblLink.Click.Subscribe([this] { lblLink_Click(); }));
  subs_.push_back(lblMailLink.Click.Subscribe([this] { lblMailLink_Click(); }));
}

frmAbout::~frmAbout() = default;

QString frmAbout::VersionText() {
  using platform::Application;
  return QStringLiteral("%1.%2.%3")
      .arg(Application::Major())
      .arg(Application::Minor())
      .arg(Application::Revision());
}

QString frmAbout::MailUrl() {
  // Both parts are fixed texts; encoding them keeps the link one well-formed address
  // whatever they hold.
  const QByteArray address =
      QString::fromUtf16(ContactAddress).toUtf8().toPercentEncoding(QByteArrayLiteral("@"));
  const QByteArray subject = platform::Application::Title().toUtf8().toPercentEncoding();
  return QStringLiteral("mailto:") + QString::fromLatin1(address) + QStringLiteral("?subject=") +
         QString::fromLatin1(subject);
}

QString frmAbout::HomePageTarget() {
  const QString address = MlStringModule::MlString(MlStringModule::HomePageTextId, QString());
  const QString path = platform::LocalPathOfFileUrl(address);
  return path.isEmpty() ? address : path;
}

platform::Image frmAbout::LogoPicture() {
  // A golden rectangle divided into its square and the smaller golden rectangle, twice,
  // with the quarter arcs of the spiral through the squares.
  platform::Image image(kLogoSize, kLogoSize, DialogLook::Background);
  platform::DeviceContext dc(image);
  dc.SetPen(platform::PS_SOLID, 1, DialogLook::AccentText);
  dc.SetHollowBrush();
  dc.Rectangle(2, 9, 46, 37);  // 44 x 28
  dc.MoveTo(30, 9);
  dc.LineTo(30, 37);  // square 28 x 28 on the left
  dc.MoveTo(30, 26);
  dc.LineTo(46, 26);  // square 16 x 16 at the right bottom... and the rest above
  dc.SetPen(platform::PS_SOLID, 2, DialogLook::LightText);
  const platform::POINTAPI spiral[] = {{2, 37},  {2, 21},  {14, 9},  {30, 9},
                                       {39, 9},  {46, 16}, {46, 25}, {46, 31},
                                       {41, 37}, {36, 37}};
  dc.PolyBezier(spiral);
  return image;
}

void frmAbout::Form_Load() {
  using DialogLook::Tahoma;
  DialogLook::SetUpDialogForm(*this, ctlFrame1, ClientWidth, ClientHeight);
  imgLogo.setPicture(LogoPicture());
  imgLogo.Move(20, 20, kLogoSize, kLogoSize);
  // The shadow lies behind: the second title is added first.
  SetUpLabel(lblTitle[1], kTitleShadow, platform::vbCenter, 24, 20, 421, 51, TitleFont());
  SetUpLabel(lblTitle[0], DialogLook::AccentText, platform::vbCenter, 20, 16, 425, 51,
             TitleFont());
  const platform::Font text = Tahoma(9);
  SetUpLabel(lblNotice, DialogLook::LightText, platform::vbCenter, 16, 88, 429, 17, text);
  SetUpLabel(lblVersion, DialogLook::LightText, platform::vbRightJustify, 140, 116, 77, 17, text);
  SetUpLabel(lblVersionInfo, DialogLook::AccentText, platform::vbLeftJustify, 224, 116, 93, 14,
             text);
  SetUpLabel(lblHomepage, DialogLook::LightText, platform::vbRightJustify, 12, 144, 205, 17,
             text);
  SetUpLabel(lblMail, DialogLook::LightText, platform::vbRightJustify, 12, 172, 205, 17, text);
  for (platform::WindowlessControl* c : std::initializer_list<platform::WindowlessControl*>{
           &imgLogo, &lblTitle[1], &lblTitle[0], &lblNotice, &lblVersion,
           &lblVersionInfo, &lblHomepage, &lblMail})
    Scene().Add(*c);

  const auto link = [this, &text](LinkLabel& l, std::int32_t y, std::int32_t width) {
    l.AttachTo(host_);
    l.Move(224, y, width, 17);
    l.setBackColor(DialogLook::Background);
    l.setForeColor(LinkColor);
    l.setFont(text);
  };
  link(lblLink, 144, 221);
  link(lblMailLink, 172, 221);
  const QString page = HomePageTarget();
  // The page's path, shortened to the label when it is long.
  const auto width = [&text](const QString& s) { return platform::MeasureText(text, s).Width; };
  lblLink.setCaption(page.startsWith(u'/') ? modStorage::CompactPath(page, width, 221) : page);
  lblLink.setToolTipText(page);
  lblMailLink.setCaption(QString::fromUtf16(ContactAddress));
  DialogLook::SetUpPushButton(cmdClose, host_, QStringLiteral("Close"), 144, 216, 173, 33);

  SetTexts();
  setTopmost(true);
  lblVersionInfo.setCaption(VersionText());
  lblTitle[0].setCaption(platform::Application::Title());
  lblTitle[1].setCaption(platform::Application::Title());
  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe([this] {
    SetTexts();
    SetRuntimeTexts();
  });
}

void frmAbout::SetTexts() {
  using DialogLook::ApplyText;
  ApplyText(kTextClose, [this](const QString& t) { cmdClose.setCaption(t); });
  ApplyText(kTextNotice, [this](const QString& t) { lblNotice.setCaption(t); });
  ApplyText(kTextHomepage, [this](const QString& t) { lblHomepage.setCaption(t); });
  ApplyText(kTextMail, [this](const QString& t) { lblMail.setCaption(t); });
  ApplyText(kTextVersion, [this](const QString& t) { lblVersion.setCaption(t); });
}

void frmAbout::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextCaption, [this](const QString& t) {
    setCaption(t + platform::Application::Title());
  });
}

void frmAbout::ShowForm(platform::Form* owner) {
  Load();
  platform::ShowModalDialog(*this, owner, [this] { cmdClose.SetFocus(); });
}

// Neither link reports a failure: the box stays open as it was.
void frmAbout::lblLink_Click() { platform::OpenWithDesktop(HomePageTarget()); }

void frmAbout::lblMailLink_Click() { platform::OpenWithDesktop(MailUrl()); }

void frmAbout::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  // Close is the default and the cancel button; Enter on a link opens it instead.
  if (keyCode == platform::vbKeyEscape) {
    keyCode = 0;
    cmdClose_Click();
  } else if (keyCode == platform::vbKeyReturn && !lblLink.HasFocus() &&
             !lblMailLink.HasFocus()) {
    keyCode = 0;
    cmdClose_Click();
  }
}

void frmAbout::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  if (unloadMode != platform::vbFormControlMenu) return;
  cancel = 1;
  Hide();
}
