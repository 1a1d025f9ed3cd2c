#pragma once
// The special-ratio dialog: the rows of the special-ratio table in either orientation, the row
// matching the stencil's current width-to-height ratio preselected, and a preview of the old
// and the new shape as boxes of equal height about one centre. EditRatio hands back the
// chosen ratio only when the user accepts (OK, or a double click on a row).

#include <array>
#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "core/modAPI_geometry.h"
#include "dialogs/DialogSupport.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/OptionButton.h"
#include "platform/Windowless.h"

class frmRatio : public platform::SingleForm<frmRatio> {
 public:
  frmRatio();
  ~frmRatio() override;

  platform::DialogResult EditRatio(double CurrentRatio, double& NewRatio,
                                   platform::Form* owner = nullptr);

  // -1 without a selection; else the selected row's value, or its reciprocal when inverted.
  double GetSelectedRatio() const;
  bool IsInverted() const { return optInvert[1].Value(); }
  void SetInverted(bool inverted);
  void SetRuntimeTexts();

  // The widest a preview box is drawn: far beyond the dialog, which cuts it off anyway.
  static constexpr double MaxPreviewWidth = 30000;
  static constexpr std::int32_t ClientWidth = 258;
  static constexpr std::int32_t ClientHeight = 414;

  // --- state and the user's doings, for tests ---
  double OldRatio = 1;
  modAPI::DoublePoint PreviewCentre;
  double PreviewHeight = 41;
  bool Cancelled = true;
  void lstRatio_Click() { UpdatePreview(); }
  void lstRatio_DblClick();
  void optInvert_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);

  ctlFrame FormFrame;
  platform::OptionGroup invertGroup;
  std::array<platform::OptionButton, 2> optInvert;
  platform::ListBox lstRatio;
  platform::Label lblPreviewNew;
  platform::Label lblPreviewOld;
  std::array<platform::Shape, 2> shpPreviewOld;
  platform::Shape shpPreviewNew;
  OrvaneButtonXP cmdOK;
  OrvaneButtonXP cmdCancel;

 protected:
  void Form_Load() override;

 private:
  void FillRatioList();
  void UpdatePreview();
  void SizePreviewBox(platform::Shape& box, double ratio);
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  std::vector<platform::Event<>::Subscription> subs_;
  platform::Event<>::Subscription langSub_;
};
