/*
 * Builds and queries a Bloom filter held as a byte string. Each word sets kProbes bits, placed
 * from one 64-bit hash and an odd step derived from it, and a lookup tests the same bits. The bit
 * count is taken from the filter's length, so the string must be stored and passed back whole.
 */
#include "search/word_filter.h"

#include <cstdint>

namespace dwellkit::search {

namespace {

// Nine probes and thirteen bits a word give about one false answer in five hundred.
constexpr std::size_t kProbes = 9;
constexpr std::size_t kBitsPerWord = 13;
constexpr std::size_t kBitsPerByte = 8;

// FNV-1a, then a mix of it for the step between probes (odd, so every bit can be reached).
std::uint64_t first_hash(std::string_view word) {
  constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
  constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t hash = kOffset;
  for (const char letter : word) {
    hash ^= static_cast<unsigned char>(letter);
    hash *= kPrime;
  }
  return hash;
}

std::uint64_t step_of(std::uint64_t hash) {
  hash ^= hash >> 33U;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33U;
  return hash | 1U;
}

template <typename Visit>
void probe(std::size_t bits, std::string_view word, Visit&& visit) {
  const std::uint64_t hash = first_hash(word);
  const std::uint64_t step = step_of(hash);
  for (std::size_t at = 0; at < kProbes; ++at) {
    // The unsigned sum wraps before the modulo, so a word always gives the same bits for a given
    // filter size.
    visit(static_cast<std::size_t>((hash + at * step) % bits));
  }
}

}  // namespace

std::string word_filter_of(const std::vector<std::string>& words) {
  // Thirteen bits a word, rounded up to bytes, plus one: 10 words give 130 bits, 17 bytes, then
  // 18. With no words the filter is still one byte.
  const std::size_t bytes = (words.size() * kBitsPerWord + kBitsPerByte - 1) / kBitsPerByte + 1;
  std::string filter(bytes, '\0');
  for (const std::string& word : words) {
    probe(bytes * kBitsPerByte, word, [&](std::size_t bit) {
      filter[bit / kBitsPerByte] = static_cast<char>(
          static_cast<unsigned char>(filter[bit / kBitsPerByte]) | (1U << (bit % kBitsPerByte)));
    });
  }
  return filter;
}

bool word_filter_holds(std::string_view filter, std::string_view word) {
  // An empty filter holds no word, and the check keeps the modulo below from dividing by zero
  // bits.
  if (filter.empty()) return false;
  bool holds = true;
  probe(filter.size() * kBitsPerByte, word, [&](std::size_t bit) {
    holds = holds && (static_cast<unsigned char>(filter[bit / kBitsPerByte]) &
                      (1U << (bit % kBitsPerByte))) != 0;
  });
  return holds;
}

}  // namespace dwellkit::search
