// The yardstick for the program's start-up: the smallest Qt 6 Widgets program that shows a
// titled top-level window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal Qt window"));
  window.resize(381, 520);
  window.show();
  return app.exec();
}
