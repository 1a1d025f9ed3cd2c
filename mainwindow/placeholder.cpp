// Keeps the mainwindow library non-empty until its first unit lands.
namespace kelvaro_mainwindow_placeholder {
int Unused() { return 0; }
}  // namespace kelvaro_mainwindow_placeholder
