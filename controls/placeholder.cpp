// Keeps the controls library non-empty until its first unit lands.
namespace kelvaro_controls_placeholder {
int Unused() { return 0; }
}  // namespace kelvaro_controls_placeholder
