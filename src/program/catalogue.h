// Which guides there are, in which program, in which order and with how many pages: read from the
// topic table, so that the search, the PDF and --page ask here instead of replaying navigation or
// keeping lists of letters of their own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "program/topics.h"

namespace dwellkit::program {

struct CatalogueGuide {
  char letter = 0;        // upper case, as the main menu offers it
  std::string_view name;  // as the search and --page name the guide
  SectionId section = SectionId::None;
  TopicHome home = TopicHome::MainProgram;
  int page_count = 0;
};

// Every guide of both programs, in main-menu order.
std::span<const CatalogueGuide> guide_catalogue();

// The guide of a letter in either case; nullptr when no topic of the main menu has one.
const CatalogueGuide* catalogue_guide(char letter);

// A guide's name as it begins a title: "Heater/furnace repair".
std::string capitalised(std::string_view name);

}  // namespace dwellkit::program
