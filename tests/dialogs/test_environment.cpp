// The dialogs are shared forms that live until the process ends. Their windows go with the
// application object; so the suite unloads them, and lets their windows be deleted, before
// the application object and the layer's window records go away.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "dialogs/frmColor.h"
#include "dialogs/frmLineStyle.h"
#include "dialogs/frmPatternSelect.h"
#include "dialogs/frmRatio.h"
#include "dialogs/frmUnit.h"

namespace {

class UnloadDialogs : public ::testing::Environment {
 public:
  void TearDown() override {
    frmColor::unload();
    frmLineStyle::unload();
    frmPatternSelect::unload();
    frmRatio::unload();
    frmUnit::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new UnloadDialogs);

}  // namespace
