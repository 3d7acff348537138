// --pdf=FILE [LETTER]: the guide of a letter, or every guide, written as one PDF document.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "pdf/guide_document.h"

namespace dwellkit {

// The guide of the letter, or every guide in menu order; empty for a letter without a guide.
std::vector<pdf::GuideEntry> pdf_guides(std::optional<char> letter);

// Writes the document to path (from the program directory, which holds the pictures and check
// lists); 0 when written, 2 (having said why on errors, naming the file) when not.
int run_pdf(const std::string& path, std::optional<char> letter, const char* program_name,
            std::FILE* errors);

}  // namespace dwellkit
