// The environment a program leaves for the program that replaces it (the companion, or the main
// program it hands back to): every DWELLKIT_* variable of a hand-over, in one place.
#pragma once

namespace dwellkit::platform {

// The screen the next program is on, KIND[:GRAPHICS], such as "terminal:sixel".
inline constexpr const char* kPresenterVariable = "DWELLKIT_PRESENTER";
// "1" runs the program with the record, as --record does; --record sets it for the companion.
inline constexpr const char* kRecordVariable = "DWELLKIT_RECORD";
// --page across the hand-over to the companion, whose command line holds the letter only.
inline constexpr const char* kPageVariable = "DWELLKIT_PAGE";
// A headless run goes on in the next process: its key script, how many of its codes have gone,
// the dump directory, how many screens are in it, and why writing one failed.
inline constexpr const char* kHeadlessKeysVariable = "DWELLKIT_HEADLESS_KEYS";
// A script too long for one environment variable (the system takes at most 128 KiB) crosses in an
// anonymous file instead, open on the descriptor this variable names.
inline constexpr const char* kHeadlessKeysFileVariable = "DWELLKIT_HEADLESS_KEYS_FD";
inline constexpr const char* kHeadlessKeysGivenVariable = "DWELLKIT_HEADLESS_KEYS_GIVEN";
inline constexpr const char* kHeadlessDumpVariable = "DWELLKIT_HEADLESS_DUMP";
inline constexpr const char* kHeadlessDumpedVariable = "DWELLKIT_HEADLESS_DUMPED";
inline constexpr const char* kHeadlessDumpFailureVariable = "DWELLKIT_HEADLESS_DUMP_FAILURE";
// A linear run: "1" when the key that replaced the program has not had its line end.
inline constexpr const char* kLinearLineOpenVariable = "DWELLKIT_LINEAR_LINE_OPEN";
// A linear run: "1" when the reader has been told how to have a screen read again.
inline constexpr const char* kLinearIntroducedVariable = "DWELLKIT_LINEAR_INTRODUCED";

}  // namespace dwellkit::platform
