#include "program/pictures/picture_format.h"

#include <gtest/gtest.h>

#include "pictures/picture_fixtures.h"

namespace dwellkit::testing {
namespace {

using program::encode_picture;
using program::EncodeFault;
using program::Encoding;
using program::expand_in_place;
using program::ExpansionEnd;

// Puts the tokens at the start of a buffer that otherwise holds `before`, and expands them.
struct Expanded {
  platform::FrameBuffer buffer;
  program::Expansion expansion;
};
Expanded expand(const Bytes& tokens, const platform::FrameBuffer& before = {}) {
  Expanded result{before, {}};
  std::copy(tokens.begin(), tokens.end(), result.buffer.begin());
  result.expansion = expand_in_place(result.buffer, tokens.size());
  return result;
}

struct Encoded {
  Encoding encoding;
  Bytes tokens;
};
Encoded encode(const platform::FrameBuffer& image) {
  platform::FrameBuffer out{};
  const Encoding encoding = encode_picture(image, out);
  return {encoding, Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(encoding.length))};
}

TEST(PictureEncoding, AnAllZeroImageTakes130Bytes) {
  const Encoded encoded = encode(platform::FrameBuffer{});
  EXPECT_EQ(encoded.encoding.fault, EncodeFault::None);
  Tokens expected;
  for (int run = 0; run < 64; ++run) expected.run(255);
  expected.run(64);
  EXPECT_EQ(encoded.tokens, expected.bytes());
  EXPECT_EQ(encoded.tokens.size(), 130u);
}

TEST(PictureEncoding, WritesLiteralsAndSplitsLongRunsInto255s) {
  // 16384 = 6 literals + 600 zeros + 5 zeros + ... laid out so every run follows literals.
  platform::FrameBuffer image{};
  image.fill(0x11);
  std::fill_n(image.begin() + 6, 600, 0);  // 255, 255, 90
  image[1000] = 0x05;                      // the example: 05 00 00 00 07
  std::fill_n(image.begin() + 1001, 3, 0);
  image[1004] = 0x07;
  std::fill_n(image.end() - 300, 300, 0);  // a run that ends the image: 255, 45
  const Encoded encoded = encode(image);
  ASSERT_EQ(encoded.encoding.fault, EncodeFault::None);
  Tokens expected;
  expected.literals(6, 0x11).run(255).run(255).run(90).literals(1000 - 606, 0x11);
  expected.literals({0x05}).run(3).literals({0x07});
  expected.literals(16384 - 300 - 1005, 0x11).run(255).run(45);
  EXPECT_EQ(encoded.tokens, expected.bytes());
}

TEST(PictureEncoding, AnImageWithoutZerosIsStoredAsItself) {
  const platform::FrameBuffer image = without_zeros();
  const Encoded encoded = encode(image);
  ASSERT_EQ(encoded.encoding.fault, EncodeFault::None);
  EXPECT_EQ(encoded.tokens, Bytes(image.begin(), image.end()));
  // Expanding leaves every byte where it was read.
  const Expanded expanded = expand(encoded.tokens);
  EXPECT_EQ(expanded.buffer, image);
  EXPECT_EQ(expanded.expansion.image_start, 0u);
}

TEST(PictureEncoding, RefusesImagesWhoseShortRunsWouldBeOvertaken) {
  struct Case {
    const char* name;
    std::size_t zero_at;  // a single zero byte in an image of 0x11s
    std::size_t fault_offset;
  };
  // A single zero costs two token bytes for one image byte; a run of two costs nothing.
  for (const Case& c : {Case{"first byte", 0, 0}, Case{"second byte", 1, 1},
                        Case{"anywhere, with nothing to pay for it", 9000, 9000}}) {
    platform::FrameBuffer image = filled(0x11);
    image[c.zero_at] = 0;
    const Encoded encoded = encode(image);
    EXPECT_EQ(encoded.encoding.fault, EncodeFault::Overtakes) << c.name;
    EXPECT_EQ(encoded.encoding.fault_offset, c.fault_offset) << c.name;
  }
  // The same single zero is fine once a long run has paid for it.
  platform::FrameBuffer image = filled(0x11);
  std::fill_n(image.begin(), 10, 0);
  image[5000] = 0;
  EXPECT_EQ(encode(image).encoding.fault, EncodeFault::None);
}

TEST(PictureEncoding, RoundTripsThroughTheInPlaceExpansion) {
  platform::FrameBuffer noisy{};
  // Runs of every length from 2 up, between literal stretches of varying length.
  std::size_t at = 0;
  for (std::size_t run = 2; at + run + 7 < noisy.size(); ++run) {
    at += run;
    for (std::size_t literal = 0; literal < run % 7 + 1; ++literal) {
      noisy[at++] = static_cast<std::uint8_t>((run * 37 + literal) | 1);
    }
  }
  for (const platform::FrameBuffer& image :
       {platform::FrameBuffer{}, line_drawing(), without_zeros(), noisy}) {
    const Encoded encoded = encode(image);
    ASSERT_EQ(encoded.encoding.fault, EncodeFault::None);
    const Expanded expanded = expand(encoded.tokens, filled(0xEE));
    EXPECT_EQ(expanded.expansion.end, ExpansionEnd::Complete);
    EXPECT_EQ(expanded.expansion.image_start, 0u);
    EXPECT_EQ(expanded.buffer, image);
  }
}

// Token sequences another encoder could write, and what they leave in a buffer that held 0xEE.
struct ExpansionCase {
  const char* name;
  Bytes tokens;
  ExpansionEnd end;
  std::size_t image_start;
  std::size_t unread_end;
  // The expected buffer: the tokens as read in, then 0xEE, then `tail` at the very end.
  Bytes tail;
};

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class PictureExpansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(PictureExpansion, ExpandsFromTheEndAndStopsBeforeABadToken) {
  const ExpansionCase& c = GetParam();
  const Expanded expanded = expand(c.tokens, filled(0xEE));
  EXPECT_EQ(expanded.expansion.end, c.end);
  EXPECT_EQ(expanded.expansion.image_start, c.image_start);
  EXPECT_EQ(expanded.expansion.unread_end, c.unread_end);
  platform::FrameBuffer expected = filled(0xEE);
  std::copy(c.tokens.begin(), c.tokens.end(), expected.begin());
  std::copy(c.tail.begin(), c.tail.end(),
            expected.end() - static_cast<std::ptrdiff_t>(c.tail.size()));
  EXPECT_EQ(expanded.buffer, expected);
}

const Bytes kZeros600(600, 0);

INSTANTIATE_TEST_SUITE_P(
    Tokens, PictureExpansion,
    ::testing::Values(
        ExpansionCase{"the_example",
                      {0x05, 0x03, 0x00, 0x07},
                      ExpansionEnd::Complete,
                      16384 - 5,
                      0,
                      {0x05, 0x00, 0x00, 0x00, 0x07}},
        // The count before a zero is a count even when it is itself zero.
        ExpansionCase{"count_zero_runs_write_nothing",
                      {0x05, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x07},
                      ExpansionEnd::Complete,
                      16384 - 4,
                      0,
                      {0x05, 0x00, 0x00, 0x07}},
        ExpansionCase{"a_zero_with_no_count_before_it_stands_for_nothing",
                      {0x00, 0x09, 0x04, 0x00},
                      ExpansionEnd::Complete,
                      16384 - 5,
                      0,
                      {0x09, 0x00, 0x00, 0x00, 0x00}},
        ExpansionCase{"a_short_expansion_fills_only_the_end",
                      {0x05, 0x02, 0x00},
                      ExpansionEnd::Complete,
                      16384 - 3,
                      0,
                      {0x05, 0x00, 0x00}},
        // A 255-run, then tokens for the last 16284 bytes: the run would begin 155 bytes
        // below byte 0.
        ExpansionCase{"tokens_standing_for_more_than_the_buffer",
                      Tokens().run(255).zeros(16284).bytes(), ExpansionEnd::PastTheStart, 100, 2,
                      Bytes(16284, 0)},
        // Three single zeros cost three bytes more than they stand for; the 255-run that follows
        // 100 literals would be written from byte 103, over its own token at 106.
        ExpansionCase{"tokens_that_would_overwrite_unread_tokens",
                      concat({Tokens().run(1).run(1).run(1).literals(100, 0x22).run(255).bytes(),
                              Tokens().zeros(16384 - 358).bytes()}),
                      ExpansionEnd::Overtakes, 358, 108, Bytes(16384 - 358, 0)}),
    [](const ::testing::TestParamInfo<ExpansionCase>& info) { return info.param.name; });

TEST(PictureExpansion, NeverReadsPastTheBufferForAnOversizedLength) {
  platform::FrameBuffer buffer = without_zeros();
  const auto expansion = expand_in_place(buffer, 70000);
  EXPECT_EQ(expansion.end, ExpansionEnd::Complete);
  EXPECT_EQ(buffer, without_zeros());
}

}  // namespace
}  // namespace dwellkit::testing
