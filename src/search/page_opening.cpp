/*
 * Works out how a guide is opened at a page. It checks that the letter names a catalogue guide and
 * that the page lies within that guide's page count, and otherwise returns an error. On success it
 * returns either keys to type ahead or a page for the companion to open. Both entry points share
 * one helper that differs only in whether the companion is the one asking.
 */
#include "search/page_opening.h"

#include "program/catalogue.h"

namespace dwellkit::search {

namespace {

// The keys any key of the insert-disk prompt stands for.
constexpr std::uint8_t kAnyKey = '\r';

PageOpening opening(char letter, int page, std::string_view asked_by, bool in_companion) {
  const program::CatalogueGuide* guide = program::catalogue_guide(letter);
  const bool companion = guide != nullptr && guide->home == program::TopicHome::Companion;
  // When the companion asks, a letter of a guide that is not the companion's is refused as though
  // unknown.
  if (guide == nullptr || (in_companion && !companion)) {
    return {{},
            {},
            std::string(asked_by) + " needs the letter of a guide, not \"" +
                std::string(1, letter) + "\""};
  }
  const int pages = guide->page_count;
  if (page < 1 || page > pages) {
    return {{},
            {},
            std::string(asked_by) + "=" + std::to_string(page) + ": the " +
                std::string(guide->name) + " guide (" + guide->letter + ") has pages 1 to " +
                std::to_string(pages)};
  }
  // The main program opening a companion guide types one key to pass the insert-disk prompt and
  // hands the page to the companion.
  if (companion && !in_companion) return {{kAnyKey}, page, {}};
  // C is typed once for each page after the first: page 4 queues three C keys, and page 1 queues
  // none.
  return {std::vector<std::uint8_t>(static_cast<std::size_t>(page - 1), 'C'), {}, {}};
}

}  // namespace

PageOpening open_at_page(char letter, int page, std::string_view asked_by) {
  return opening(letter, page, asked_by, false);
}

PageOpening open_companion_at_page(char letter, int page, std::string_view asked_by) {
  return opening(letter, page, asked_by, true);
}

}  // namespace dwellkit::search
