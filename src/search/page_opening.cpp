#include "search/page_opening.h"

#include "search/guide_index.h"

namespace dwellkit::search {

PageOpening open_at_page(char letter, int page) {
  const auto topic = guide_topic(letter);
  const auto pages = guide_page_count(letter);
  if (!topic || !pages) {
    return {
        {},
        "--page needs the letter of a guide (A to G here), not \"" + std::string(1, letter) + "\""};
  }
  const std::string guide = "the " + std::string(topic->name) + " guide (" + topic->letter + ")";
  if (page < 1 || page > *pages) {
    return {{},
            "--page=" + std::to_string(page) + ": " + guide + " has pages 1 to " +
                std::to_string(*pages)};
  }
  return {std::vector<std::uint8_t>(static_cast<std::size_t>(page - 1), 'C'), {}};
}

}  // namespace dwellkit::search
