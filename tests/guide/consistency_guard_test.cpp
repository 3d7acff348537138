// The rules that run through every guide, read from what the guides show: every page, side page
// and picture as the search reads them, every mini-menu as drawn, and the check lists as printed.
// A rule that one page keeps and another breaks is a contradiction a householder can act on, so
// each row below names the guides it covers, the words that make it apply to a place, and what
// must or must never stand beside them in that same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "companion/companion.h"
#include "program/catalogue.h"
#include "program/guide/model.h"
#include "program/program.h"
#include "search/guide_index.h"
#include "support/files.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

// Patterns are ECMAScript regular expressions, matched without regard to case against a place's
// text with every run of blanks and row ends made one blank. An empty `when` applies the rule to
// every place of its guides; an empty `needs` or `never` checks nothing.
struct Rule {
  std::string_view guides;  // main-menu letters of the guides it covers
  // Tested first, against the whole tidied place text; a place where it finds nothing is skipped.
  // Many patterns put `[^.]*` between two words, and that cannot cross a full stop, so both words
  // must stand in one sentence.
  std::string_view when;
  // Must match somewhere in the same place, not necessarily near the `when` match; a place without
  // it is reported as lacking the rule.
  std::string_view needs;
  // Must match nowhere in a place the rule applies to; a place is reported once, at its first
  // forbidden match.
  std::string_view never;
  // Never matched against text: PrintTo prints it for the parameter, and the Guard test attaches
  // it to its failure.
  std::string_view why;
};

// clang-format off
constexpr auto kRules = std::to_array<Rule>({
  // guides      when                                                       needs                      never                                                           why
  {"ABEF",       "filter",                                                  "",                        R"(\b(\d+|six|thirty|sixty)( ?(to|-) ?\d+)? (days|weeks)\b)",  "one filter interval: check monthly, change at least every 3 months"},
  {"AE",         R"(filters?\b[^.]*\bevery\b|\bevery\b[^.]*\bfilters?\b)",   R"(3 months)",             "",                                                             "one filter interval: check monthly, change at least every 3 months"},
  {"ABCDEF",     R"(\boil(ing)? (the |all |its )?(motors?|pump|bushings?|bearings?|blower|condenser|evaporator|fan|them\b|it\b)|(motors?|bushings?|bearings?) to oil|\boil motors\b)", R"(oil ports?|ported)", "", "oil only motors with oil ports"},
  {"ABCDEFIJKL", R"((replace|change|new|spare|blown|fit)[^.;]*\bfuses?\b|\bfuses?\b[^.;]*\b(replace|new)\b)", R"(same (amp(ere)? )?rating|same amps?\b|same amperage)", "", "a fuse only of the same amp rating"},
  {"ABCDEFHIJKL", R"(disconnect(ed)? (the )?power|power (off|disconnected)|(turn|switch) off (the )?(power|breaker))", R"(\bprov(e|en|ing)\b)", "", "switching off is followed by proving dead"},
  {"ABCDEF",     "",                                                        "",                        R"(test(ed)? dead)",                                            "one phrase for de-energising: prove dead"},
  {"GHT",        R"(chemical|drain (opener|cleaner)|\blye\b)",              "",                        R"((flushed out|after (it|the (chemical|cleaner|opener)))[^.]*\b(snake|plung|auger))", "no snake or plunger after a chemical opener"},
  {"GH",         R"(opener (fails|failed|is already in))",                  R"(name the (product|chemical))", "",                                                      "a failed opener: call a plumber and name the product"},
  {"GH",         R"((T&P|relief)[^.]*\b(drips?|runs|lever|leaks?)\b|\b(drips?|runs|lever|leaks?)\b[^.]*(T&P|relief))", R"(never (cap|plug))", "",                  "the relief valve's pipe is never capped or plugged"},
  {"GH",         R"(breaker[^.]*(thermostat|access panel|high limit|servic|repair)|(thermostat|access panel|high limit|servic|repair)[^.]*breaker)", R"(\bprove)", R"(test(ed)? dead)", "an electric water heater: breaker off, then prove it dead"},
  {"H",          R"(relight)",                                              R"(label)",                R"(main menu F|furnace)",                                       "a water heater is relit by its own label"},
  {"GH",         R"(\bbibs?\b)",                                            R"(unhook)",               "",                                                             "outdoor faucets: hoses unhooked each fall"},
  {"GH",         R"((snug|tighten)[^.]*\b(supply|shut-off|valve)\b|\b(supply|shut-off|valve)\b[^.]*(snug|tighten))", R"(second wrench)", "",                       "a second wrench on the valve"},
  {"G",          R"(drain cleaner)",                                        "",                        R"((use|with|pour) (a |an )?(liquid )?(lye|acid|caustic))",    "drains kept clear with enzyme cleaners, not lye or acid"},
  {"H",          R"(basement)",                                             R"(stay out)",             "",                                                             "standing water with the power on: stay out"},
  {"ABCDEF",     R"(\breset\b[^.]*\bbreaker|\bbreaker\b[^.]*\breset\b)",    R"(\bonce\b)",             "",                                                             "reset once, then find the cause or call"},
  {"AB",         "",                                                        "",                        R"(tighten[^.]*terminals)",                                     "terminals in an A/C unit are a technician's"},
  {"I",          R"(door (ajar|open)|(leave|leaving|left) (the |its )?door)", R"(\bchild)",          "",                                                             "a front loader's door open only where no small child or pet can get in"},
  {"IJ",         R"(\b(chip|chipping|pry|prying)\b[^.]*\bice\b|\bice\b[^.]*\b(chip|chipping|pry)\b)", R"(never (chip|pry))", "",                            "never chip or pry ice: the refrigerant may be flammable"},
  {"I",          R"(batter(y|ies))",                                        R"(sealed)",               "",                                                             "a sealed 10-year alarm has no battery to change"},
  {"IJ",         R"(hood[^.]*filter|filter[^.]*hood)",                      R"(charcoal)",             "",                                                             "a charcoal hood filter is replaced, never washed"},
  {"IJ",         R"(\bduct\b[^.]*\btape|taped joints)",                     R"(foil)",                 "",                                                             "dryer duct joints foil-taped, never screwed"},
  {"KL",         R"(\bopen[^.]*radiator[^.]*\bcap\b)",                      R"(coolant-? ?tank cap)",  "",                                                             "no hot radiator or coolant-tank cap is opened"},
  {"KL",         R"(\bunder (a|the) car\b)",                                R"(never[^.]*\bjack\b|jack stands)", "",                                                   "under a car: jack stands, never a jack alone"},
  {"K",          R"(2/32)",                                                 R"(4/32)",                 "",                                                             "tread: replace at 4/32 in; 2/32 in is only the legal minimum"},
  {"KL",         R"(\d,?\d{3} ?(mi|miles)\b|\d+ mi\b)",                     R"(\bkm\b)",               "",                                                             "kilometres beside miles"},
  {"K",          R"(\b(pull|check|read)\b[^.]*dipstick|dipstick[^.]*\b(read|wipe)\b)", R"(no dipstick|have none)", "",                                                            "many cars have no dipstick"},
  {"KL",         R"(hybrid|electric car|\bEVs?\b)",                         R"(orange)",               "",                                                             "hybrids and EVs: never touch the orange cables"},
  {"T",          R"(prove[^.]*dead with a meter)",                          R"(before and after)",     "",                                                             "the tester tried on a live circuit before and after"},
  {"T",          R"(breaker rating|of the breaker)",                        R"(80 ?%)",                "",                                                             "a continuous load to 80 % of the breaker rating"},
  {"T",          R"(dust mask)",                                            R"(N95)",                  "",                                                             "a plain dust mask is no protection: N95"},
  {"T",          R"(power lines?)",                                         R"(10 ft)",                "",                                                             "ladders and tools 10 ft (3 m) from power lines"},
  {"T",          R"(\bjacks?\b)",                                           "",                        R"(\+ jack|plus jack)",                                         "the meter's jacks named as the text names them"},
  {"GHIJT",      R"(wrench)",                                               "",                        R"(disposal wrench)",                                           "the disposer wrench named one way"},
  {"ABCDEF",     "capacitor",                                               "",                        R"(\b(discharge|short|test) (the |a |its )?capacitor)",        "capacitors are never touched by a householder"},
});
// clang-format on

// One place a guide shows, its text tidied as the rules read it.
struct Place {
  // Compared with Rule::guides by exact character, so it must be written in the same case as the
  // letters there.
  char letter;
  // The search record's own place name, "mini-menu", or a check-list file name with the first row
  // of its paragraph; it heads each fault message.
  std::string where;
  // Already tidied, so the patterns see single blanks between words.
  std::string text;
};

// Folds every blank, every control byte and every byte above 126 into one blank, and drops blanks
// at the start. A blank at the end is kept, so "\tOil  the\r\nmotor\n" becomes "Oil the motor ".
// Each byte of a multi-byte character, such as a box-drawing line, also becomes a blank. Text made
// only of blanks becomes empty, which the check-list reader takes as a paragraph break and
// ReadsEveryGuidePlace reports as a failed read.
std::string tidied(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' ||
                       static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126;
    if (blank) {
      // A blank is added only after a kept character, which both collapses runs and keeps leading
      // blanks out.
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Runs the guide's entry with one 'c' per page and returns the snapshot recorded at index
// page_count, row by row. An unknown letter, or a run that records too few waits, yields an empty
// string; tidied keeps it empty and ReadsEveryGuidePlace then reports it.
std::string mini_menu_text(char letter) {
  const program::CatalogueGuide* guide = program::catalogue_guide(letter);
  if (guide == nullptr) return {};
  // One key per page, so the snapshot taken is the one recorded after the last page has been
  // passed.
  const std::string keys(static_cast<std::size_t>(guide->page_count), 'c');
  RecordingProcessServices process;
  // Guides whose home is the companion are run through its entry, the rest through the main
  // program, each started at the guide's own letter.
  const WatchedRun run = run_entry(process, keys, [&](platform::Pc& pc) {
    return guide->home == program::TopicHome::Companion ? companion::run_companion(pc, letter)
                                                        : program::run_program(pc, letter);
  });
  // Index page_count needs at least page_count + 1 recorded waits; with fewer, there is no
  // snapshot to read.
  if (run.waits.size() <= static_cast<std::size_t>(guide->page_count)) return {};
  const headless::Snapshot& menu = run.waits[static_cast<std::size_t>(guide->page_count)];
  std::string text;
  // Rows are numbered from 1. Each row ends with a row end, so tidied leaves a single blank
  // between rows.
  for (int row = 1; row <= platform::kRows; ++row) text += menu.text(1, row) + "\n";
  return text;
}

// Ties a check-list data file to the guide letter its paragraphs are checked under.
struct CheckListFile {
  char letter;
  const char* name;
};

// The files are read from data under DWELLKIT_SOURCE_DIR. A letter listed here brings that file
// under every rule whose guides include it.
constexpr auto kCheckLists = std::to_array<CheckListFile>({
    {'A', "aclist.prn"},
    {'C', "elclist.prn"},
    {'E', "htglist.prn"},
    {'G', "plumlist.prn"},
    {'I', "applist.prn"},
    {'K', "autolist.prn"},
    {'T', "toollist.prn"},
});

// Builds the places once, on the first call, and shares the same vector with every test in the
// process. Search records come first, each with its lines joined by row ends, then one mini-menu
// per catalogue guide, then each check-list paragraph. Because the vector is static, the program
// runs behind the mini-menus happen once rather than once per rule.
const std::vector<Place>& every_place() {
  static const std::vector<Place> places = [] {
    std::vector<Place> all;
    for (const search::Record& record : search::guide_records()) {
      std::string text;
      for (const search::Line& line : record.lines) text += line.text + "\n";
      all.push_back({record.letter, record.place, tidied(text)});
    }
    for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
      all.push_back({guide.letter, "mini-menu", tidied(mini_menu_text(guide.letter))});
    }
    // A check list's places are its paragraphs: its notes and each task with its date boxes.
    for (const CheckListFile& list : kCheckLists) {
      const std::string bytes =
          read_file(std::filesystem::path(DWELLKIT_SOURCE_DIR) / "data" / list.name);
      // line is the row the reader is on, counted from 1; first_line is the row where the open
      // paragraph began.
      std::size_t line = 1;
      std::string paragraph;
      std::size_t first_line = 1;
      // Ends the open paragraph: a non-empty one becomes a place named by its first row, and the
      // next paragraph is taken to start on the row after the current one.
      const auto close = [&] {
        const std::string text = tidied(paragraph);
        if (!text.empty()) {
          all.push_back(
              {list.letter, std::string(list.name) + " line " + std::to_string(first_line), text});
        }
        paragraph.clear();
        // Called on a blank row, line is that blank row, so the next paragraph starts one below. A
        // run of blank rows closes empty paragraphs that are dropped, and each only moves
        // first_line on.
        first_line = line + 1;
      };
      std::string current;
      // Rows are cut only at '\n'; a '\r' left at the end of a row is folded away by tidied.
      for (char c : bytes) {
        if (c != '\n') {
          current += c;
          continue;
        }
        // A row of blanks alone separates paragraphs.
        if (tidied(current).empty()) {
          close();
        } else {
          paragraph += current + "\n";
        }
        current.clear();
        ++line;
      }
      paragraph += current;
      close();
    }
    return all;
  }();
  return places;
}

// Where pattern first matches in text, if it does.
std::optional<std::smatch> found(std::string_view pattern, const std::string& text) {
  // Compiled anew on every call. A malformed pattern makes std::regex throw std::regex_error out
  // of the test. The returned match holds iterators into text, so it is usable only while that
  // string lives; each caller passes a Place's text, which outlives it.
  const std::regex expression(pattern.begin(), pattern.end(),
                              std::regex::ECMAScript | std::regex::icase);
  std::smatch match;
  if (!std::regex_search(text, match, expression)) return std::nullopt;
  return match;
}

// The words around a match, enough to find the row on the screen.
std::string around(const std::string& text, const std::smatch& match) {
  // Keeps up to 60 characters on each side of the match, clamped to the text. A 5-character match
  // at 100 in a 130-character text gives characters 40 to 129, with dots at both ends even where
  // the text itself ends there.
  constexpr std::ptrdiff_t kSpan = 60;
  const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, match.position(0) - kSpan);
  const std::ptrdiff_t to = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(text.size()),
                                                     match.position(0) + match.length(0) + kSpan);
  return "..." + text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)) +
         "...";
}

// Every place a rule finds broken, named so that the guide can be opened there.
std::vector<std::string> broken(const Rule& rule, const std::vector<Place>& places) {
  // A place yields at most two faults: one for a missing `needs` and one for the first `never`
  // match. Places whose letter is not among the rule's guides are skipped.
  std::vector<std::string> faults;
  for (const Place& place : places) {
    if (rule.guides.find(place.letter) == std::string_view::npos) continue;
    const std::string where = std::string(1, place.letter) + " " + place.where;
    // Holds the `when` match for the lacks message. With no `when` it stays empty and the place
    // still counts as applying.
    const auto applies = rule.when.empty() ? std::nullopt : found(rule.when, place.text);
    if (!rule.when.empty() && !applies) continue;
    if (!rule.needs.empty() && !found(rule.needs, place.text)) {
      faults.push_back(where +
                       " lacks it: " + (applies ? around(place.text, *applies) : place.text));
    }
    if (!rule.never.empty()) {
      if (const auto forbidden = found(rule.never, place.text)) {
        faults.push_back(where + " breaks it: " + around(place.text, *forbidden));
      }
    }
  }
  return faults;
}

// Each catalogue guide must have exactly page_count non-empty places whose name begins "page ". No
// place of any kind may be empty, and that also covers a mini-menu run that never reached its
// snapshot.
TEST(ConsistencyGuard, ReadsEveryGuidePlace) {
  // A reader that found nothing would let every rule pass.
  const std::vector<Place>& places = every_place();
  for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
    std::size_t pages = 0;
    for (const Place& place : places) {
      // Only places named from "page " are counted; other record places are read but not counted
      // here.
      if (place.letter == guide.letter && place.where.starts_with("page ") && !place.text.empty())
        ++pages;
    }
    EXPECT_EQ(pages, static_cast<std::size_t>(guide.page_count)) << guide.letter;
  }
  for (const Place& place : places) {
    EXPECT_FALSE(place.text.empty()) << place.letter << " " << place.where;
  }
}

// GoogleTest finds this by argument lookup and uses it to print a Rule parameter in its output.
void PrintTo(const Rule& rule, std::ostream* out) {
  *out << rule.guides << ": " << rule.why;
}

class Guard : public ::testing::TestWithParam<Rule> {};

// All faults of one rule are joined, so a single failure lists every place that breaks it, each on
// its own row.
TEST_P(Guard, HoldsInEveryPlaceOfItsGuides) {
  const Rule& rule = GetParam();
  std::string all;
  for (const std::string& fault : broken(rule, every_place())) all += fault + "\n";
  EXPECT_EQ(all, "") << rule.why;
}

// One test per row of kRules, named by its position in the table.
INSTANTIATE_TEST_SUITE_P(Rules, Guard, ::testing::ValuesIn(kRules));

// The rules' own reading: a row that could never fire would guard nothing.
TEST(ConsistencyGuard, CatchesEachKindOfContradiction) {
  // Each planted place must break at least one row of kRules, and each kept place on the same
  // topic must break none. "Replace filters every 6 to 8 weeks." under A trips two rows: the first
  // because "6 to 8 weeks" matches its `never`, and the second because its `when` sees "filters"
  // then "every" in one sentence but finds no "3 months".
  const std::vector<Place> planted = {
      {'A', "filter", "Replace filters every 6 to 8 weeks."},
      {'E', "oil", "Each season oil the motor and the blower bushings."},
      {'D', "fuse", "Replace the blown fuse."},
      {'I', "power", "Disconnect the power before servicing."},
      {'H', "chemical", "Pour in the chemical opener; only after it is flushed out, use a snake."},
      {'C', "reset", "Reset the breaker."},
      {'B', "capacitor", "Power off, then discharge the capacitor."},
      {'A', "terminals", "Tighten all screw-down terminals."},
      {'G', "opener", "If an opener fails, use a snake (T, MINI-MENU)."},
      {'H', "relief", "Water drips from the T&P relief valve: cap its pipe."},
      {'H', "reset", "Breaker off; press RESET on the upper thermostat."},
      {'H', "relight", "Relight the pilot; see main menu F."},
      {'G', "bibs", "Repair or replace leaky hose bibs."},
      {'H', "supply", "Snug the supply nut 1/4 turn."},
      {'G', "drains", "Clear the drains with a liquid drain cleaner: use lye."},
      {'H', "sump", "Water in the basement: reset the pump's GFCI."},
      {'I', "door", "Front loader: leave the door ajar after washing."},
      {'J', "ice", "Chip the ice away with a knife."},
      {'I', "alarm", "Fit new batteries yearly."},
      {'I', "hood", "Wash the hood filter monthly."},
      {'I', "dryer", "Seal the duct joints with tape."},
      {'K', "cap", "Never open a hot radiator cap."},
      {'L', "jack", "Work under the car on the jack."},
      {'K', "tread", "Replace tires at 2/32 in."},
      {'K', "miles", "Rotate every 5,000 miles."},
      {'K', "dipstick", "Pull the dipstick and read it."},
      {'L', "cap", "Open the radiator cap to check the coolant."},
      {'L', "hybrid", "Jump a hybrid like any car."},
      {'T', "tester", "Prove a circuit dead with a meter."},
      {'T', "load", "Keep the load below the breaker rating."},
      {'T', "mask", "A dust mask for sanding."},
      {'T', "lines", "Keep ladders clear of power lines."},
      {'T', "meter", "The red lead goes in the + jack."},
      {'T', "wrench", "Turn it with the disposal wrench."},
  };
  std::size_t caught = 0;
  for (const Rule& rule : kRules) caught += broken(rule, planted).size();
  // A total at least as large as the planted list is a loose check; the loop below also demands
  // that each planted place, taken alone, is caught by some row.
  EXPECT_GE(caught, planted.size());
  for (const Place& place : planted) {
    bool any = false;
    // Each place is checked by itself, so the faults of one place cannot make up for another place
    // that no row catches.
    for (const Rule& rule : kRules) any = any || !broken(rule, {place}).empty();
    EXPECT_TRUE(any) << place.text;
  }
  // The corrected wording of each planted place; a row that fired on these would be reading too
  // widely. "coolant- tank cap" passes because the `needs` pattern allows an optional hyphen and
  // an optional blank.
  const std::vector<Place> kept = {
      {'A', "filter", "Check the filter monthly; change it at least every 3 months."},
      {'E', "oil", "Oil only motors that have oil ports."},
      {'D', "fuse", "Replace a blown fuse with one of the same amp rating."},
      {'I', "power", "Switch the power off, then prove it dead."},
      {'H', "chemical", "After a chemical opener, never plunge: call a plumber."},
      {'C', "reset", "Reset the breaker once; if it trips again, call."},
      {'B', "capacitor", "Never touch the capacitor: a technician's job."},
      {'A', "terminals", "Look, don't touch: a technician tightens what is loose."},
      {'G', "opener", "If an opener fails, call a plumber and name the product."},
      {'H', "relief", "Water drips from the T&P valve: never cap or plug its pipe."},
      {'H', "reset", "Breaker off, then prove it dead; press RESET on the upper thermostat."},
      {'H', "relight", "Relight it by its own label."},
      {'G', "bibs", "In fall, unhook hoses and drain the bibs."},
      {'H', "supply", "Second wrench on the valve; snug the supply nut."},
      {'G', "drains", "Keep drains clear with an enzyme drain cleaner; no lye or acid."},
      {'H', "sump", "Water in the basement with the power on: stay out."},
      {'I', "door", "Leave the door open only where no small child or pet can get in."},
      {'J', "ice", "Never chip ice with a tool."},
      {'I', "alarm", "New batteries yearly; a sealed alarm has none."},
      {'I', "hood", "Wash a mesh hood filter; replace a charcoal one."},
      {'I', "dryer", "Seal the duct joints with foil tape."},
      {'K', "cap", "Never open a hot radiator or coolant- tank cap."},
      {'L', "jack", "Under the car: jack stands, never a jack alone."},
      {'K', "tread", "Replace at 4/32 in.; 2/32 in. is the legal minimum."},
      {'K', "miles", "Rotate every 5,000 mi (8,000 km)."},
      {'K', "dipstick", "No dipstick: see the manual."},
      {'L', "hybrid", "Hybrid: never touch the orange cables."},
      {'T', "tester", "Prove a circuit dead with a meter tried on a live one before and after."},
      {'T', "load", "At most 80 % of the breaker rating."},
      {'T', "mask", "A plain dust mask stops no fine dust: an N95 does."},
      {'T', "lines", "Keep it 10 ft (3 m) from power lines."},
      {'T', "meter", "The red lead goes in the V jack."},
      {'T', "wrench", "Turn it with the disposer wrench."},
  };
  // Comparing with an empty vector rather than a count makes a failure print each fault that was
  // raised.
  for (const Rule& rule : kRules) EXPECT_EQ(broken(rule, kept), std::vector<std::string>{});
}

}  // namespace
}  // namespace dwellkit::testing
