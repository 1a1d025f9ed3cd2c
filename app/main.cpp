#include "core/modMain.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  RegisterMainWindowServices();
  modMain::Main();
  return platform::Application::Run();
}
