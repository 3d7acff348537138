// The PC key codes that getch delivers for keys without a character of their own, by name. One
// table serves every presenter: the terminal and window map their host's keys to these names,
// headless scripts spell them in angle brackets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dwellkit::platform {

struct PcKey {
  std::uint8_t code;      // the character code, or the second code of an extended key
  bool extended = false;  // delivered as 0 then code
  friend constexpr bool operator==(const PcKey&, const PcKey&) = default;
};

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// clang-format off
//                                              name     code  extended
inline constexpr auto kNamedKeys = std::to_array<NamedKey>({
    {"Enter",     {13}},       {"Tab",       {9}},
    {"Backspace", {8}},        {"Esc",       {27}},
    {"F1",  {59, true}},  {"F2",  {60, true}},  {"F3",  {61, true}},  {"F4",  {62, true}},
    {"F5",  {63, true}},  {"F6",  {64, true}},  {"F7",  {65, true}},  {"F8",  {66, true}},
    {"F9",  {67, true}},  {"F10", {68, true}},  {"F11", {133, true}}, {"F12", {134, true}},
    {"Shift-F1", {84, true}}, {"Shift-F2", {85, true}}, {"Shift-F3", {86, true}},
    {"Shift-F4", {87, true}}, {"Shift-F5", {88, true}}, {"Shift-F6", {89, true}},
    {"Shift-F7", {90, true}}, {"Shift-F8", {91, true}}, {"Shift-F9", {92, true}},
    {"Shift-F10", {93, true}},
    {"Home",  {71, true}}, {"Up",    {72, true}}, {"PgUp",  {73, true}},
    {"Left",  {75, true}}, {"Right", {77, true}}, {"End",   {79, true}},
    {"Down",  {80, true}}, {"PgDn",  {81, true}}, {"Ins",   {82, true}},
    {"Del",   {83, true}},
});
// clang-format on

// Maps a-z to A-Z; every other code is unchanged. The one upper-casing of the program: letters
// are ASCII whatever the locale.
constexpr std::uint8_t toupper(std::uint8_t code) {
  return code >= 'a' && code <= 'z' ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}

// Scan codes of the letter keys, which Alt-letter delivers as the second code.
constexpr std::uint8_t alt_letter_scan_code(char letter) {
  constexpr std::string_view kTopRow = "QWERTYUIOP";
  constexpr std::string_view kHomeRow = "ASDFGHJKL";
  constexpr std::string_view kBottomRow = "ZXCVBNM";
  const char upper = static_cast<char>(toupper(static_cast<std::uint8_t>(letter)));
  if (auto at = kTopRow.find(upper); at != std::string_view::npos)
    return static_cast<std::uint8_t>(16 + at);
  if (auto at = kHomeRow.find(upper); at != std::string_view::npos)
    return static_cast<std::uint8_t>(30 + at);
  if (auto at = kBottomRow.find(upper); at != std::string_view::npos)
    return static_cast<std::uint8_t>(44 + at);
  return 0;
}

// A key of the table above by its name, resolved at compile time so that a misspelt name cannot
// build.
consteval PcKey named_key(std::string_view name) {
  for (const NamedKey& entry : kNamedKeys) {
    if (entry.name == name) return entry.key;
  }
  throw "no such key in kNamedKeys";
}

// A key by its name: the names above, "Ctrl-A" ... "Ctrl-Z" (and "Ctrl-C" is code 3), and
// "Alt-a" ... "Alt-z".
std::optional<PcKey> key_by_name(std::string_view name);

}  // namespace dwellkit::platform
