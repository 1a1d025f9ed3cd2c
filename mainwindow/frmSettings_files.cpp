// The main window's tool-set files: the four file buttons, the path label and the notice
// shown while a load or New works.

#include "core/MlStringModule.h"
#include "mainwindow/PanelListView.h"
#include "mainwindow/ToolSetFiles.h"
#include "mainwindow/frmSettings.h"
#include "platform/Font.h"

class frmSettings::ToolSetParts : public ToolSetWindow {
 public:
  explicit ToolSetParts(frmSettings& form) : form_(form), files_(*this) {
    clicks_.push_back(form.cmdNew.Click.Subscribe([this] { files_.cmdNew_Click(); }));
    clicks_.push_back(form.cmdLoad.Click.Subscribe([this] { files_.cmdLoad_Click(); }));
    clicks_.push_back(form.cmdSave.Click.Subscribe([this] { files_.cmdSave_Click(); }));
    clicks_.push_back(form.cmdSaveAs.Click.Subscribe([this] { files_.cmdSaveAs_Click(); }));
  }

  ToolSetFiles& Files() { return files_; }

  ToolPanels& Panels() override { return form_.Panels(); }
  std::int32_t ListContentHeight() const override {
    return form_.ListView().picInner().ScaleHeight();
  }
  void BeginReload(const QString& notice) override {
    form_.ListView().HideList();
    form_.setToolsReloading(true);
    form_.lblInfo.setCaption(notice);
    form_.lblInfo.setVisible(true);
    form_.Refresh();
  }
  void EndReload() override {
    form_.setToolsReloading(false);
    form_.ListView().picOuter_Resize();
    form_.lblInfo.setVisible(false);
  }
  void Repaint() override { form_.Refresh(); }
  bool NoToolsFileYet() const override { return form_.NoToolsFileYet(); }
  void setNoToolsFileYet(bool value) override { form_.setNoToolsFileYet(value); }
  std::int32_t PathLabelWidth() const override { return form_.lblPath.Width(); }
  std::int32_t PathTextWidth(const QString& text) const override {
    return platform::MeasureText(form_.lblPath.TextFont(), text).Width;
  }
  void ShowPath(const QString& caption, std::int32_t colour, const QString& tooltip) override {
    form_.lblPath.setCaption(caption);
    form_.lblPath.setForeColor(colour);
    form_.lblPath.setToolTipText(tooltip);
  }

 private:
  frmSettings& form_;
  ToolSetFiles files_;
  std::vector<platform::Event<>::Subscription> clicks_;
};

void frmSettings::CreateToolSetFiles() {
  toolSets_.reset(new ToolSetParts(*this));
  MainWindowParts parts = Parts();
  parts.toolSets = &toolSets_->Files();
  SetParts(parts);
}

void frmSettings::ToolSetDelete::operator()(ToolSetParts* p) const {
  if (frmSettings::Parts().toolSets == &p->Files()) {
    MainWindowParts parts = frmSettings::Parts();
    parts.toolSets = nullptr;
    frmSettings::SetParts(parts);
  }
  delete p;
}

ToolSetFiles& frmSettings::ToolSets() { return toolSets_->Files(); }

void frmSettings::cmdNew_Click() { toolSets_->Files().cmdNew_Click(); }
void frmSettings::cmdLoad_Click() { toolSets_->Files().cmdLoad_Click(); }
void frmSettings::cmdSave_Click() { toolSets_->Files().cmdSave_Click(); }
void frmSettings::cmdSaveAs_Click() { toolSets_->Files().cmdSaveAs_Click(); }
