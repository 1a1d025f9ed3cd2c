// Keeps the dialogs library non-empty until its first unit lands.
namespace kelvaro_dialogs_placeholder {
int Unused() { return 0; }
}  // namespace kelvaro_dialogs_placeholder
