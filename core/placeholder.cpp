// Keeps the core library non-empty until its first unit lands.
namespace kelvaro_core_placeholder {
int Unused() { return 0; }
}  // namespace kelvaro_core_placeholder
