#include "platform/Application.h"

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  return platform::Application::Run();
}
