#pragma once
// The about box: the program's title, its version from the build, a notice line, a logo and
// two links, the installed help page and a mail to the author, opened with the desktop's
// opener. It is loaded once and afterwards only shown and hidden.

#include <QString>
#include <array>
#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/LinkLabel.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/KeyPreview.h"
#include "platform/Windowless.h"

class frmAbout : public platform::SingleForm<frmAbout> {
 public:
  frmAbout();
  ~frmAbout() override;

  static constexpr std::int32_t ClientWidth = 461;
  static constexpr std::int32_t ClientHeight = 265;
  static constexpr std::uint32_t LinkColor = 0xFFC0C0;
  // The author's mail address; the mail link adds the program's title as its subject.
  static constexpr const char16_t* ContactAddress = u"kelvaro@example.org";

  // Shows the box modally over `owner` (the options dialog) and returns when it is closed.
  void ShowForm(platform::Form* owner = nullptr);
  // Caption: "About " and the program's title, in the current language.
  void SetRuntimeTexts();

  // "major.minor.revision" of the running build.
  static QString VersionText();
  // The mail link: mailto:, the address and the title as subject, percent-encoded.
  static QString MailUrl();
  // What the web link opens: the installed help page as a path (text 375 names it as a file
  // URL), or the address itself when it is one of the web.
  static QString HomePageTarget();
  static platform::Image LogoPicture();

  // --- the user's doings, for tests ---
  void cmdClose_Click() { Hide(); }
  void lblLink_Click();
  void lblMailLink_Click();
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);

  ctlFrame ctlFrame1;
  platform::ImageBox imgLogo;
  std::array<platform::Label, 2> lblTitle;
  platform::Label lblNotice;
  platform::Label lblVersion;
  platform::Label lblVersionInfo;
  platform::Label lblHomepage;
  platform::Label lblMail;
  LinkLabel lblLink;
  LinkLabel lblMailLink;
  OrvaneButtonXP cmdClose;

 protected:
  void Form_Load() override;
  // Closing the window is Cancel (Close): the box is only hidden, so that it keeps its state.
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;

 private:
  void SetTexts();
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  std::vector<platform::Event<>::Subscription> subs_;
  platform::Event<>::Subscription langSub_;
};
