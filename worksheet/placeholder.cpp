// Keeps the worksheet library non-empty until its first unit lands.
namespace kelvaro_worksheet_placeholder {
int Unused() { return 0; }
}  // namespace kelvaro_worksheet_placeholder
