/*
 * Builds the guide catalogue once from kTopics, leaving out every topic whose content has no
 * pages, and answers lookups by letter against that list. capitalised upper-cases only the first
 * character of a name.
 */
#include "program/catalogue.h"

#include <cctype>
#include <vector>

#include "program/guide/model.h"

namespace dwellkit::program {

std::span<const CatalogueGuide> guide_catalogue() {
  // Built on the first call and kept for the program's life, so the span handed out stays valid.
  static const std::vector<CatalogueGuide> guides = [] {
    std::vector<CatalogueGuide> all;
    for (const Topic& topic : kTopics) {
      if (topic.content->pages.empty()) continue;
      all.push_back({.letter = topic.letter,
                     .name = topic.name,
                     .section = topic.section,
                     .home = topic.home,
                     .page_count = static_cast<int>(topic.content->pages.size())});
    }
    return all;
  }();
  return guides;
}

const CatalogueGuide* catalogue_guide(char letter) {
  const Topic* topic = topic_of(letter);
  if (topic == nullptr) return nullptr;
  // A topic without pages has no catalogue entry, so its letter also gives nullptr here.
  for (const CatalogueGuide& guide : guide_catalogue()) {
    if (guide.letter == topic->letter) return &guide;
  }
  return nullptr;
}

std::string capitalised(std::string_view name) {
  std::string text(name);
  if (!text.empty())
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  return text;
}

}  // namespace dwellkit::program
