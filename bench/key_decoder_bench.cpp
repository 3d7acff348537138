// What decoding a terminal's keys costs: a burst of typing as a terminal sends it (words, a few
// accented letters in UTF-8, cursor and function keys as escape sequences, Alt-letters and a late
// graphics answer to skip), byte by byte into the key buffer, which the reader empties as it goes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/key_queue.h"
#include "presenters/keys/key_decoder.h"

namespace {

std::string typing_burst() {
  std::string burst;
  for (int round = 0; round < 16; ++round) {
    burst += "furnace filter ";
    burst += "\xC3\xA9t\xC3\xA9 ";              // été
    burst += "\033[A\033[B\033OC\033[D";        // cursor keys, normal and application mode
    burst += "\033[15;2~\033[[B\033OP\033[5~";  // Shift-F5, Linux F2, F1, PgUp
    burst += "\033x\033\033";                   // Alt-X, then an Esc that stands alone
    burst += "\033_Gi=31;OK\033\\";             // a graphics answer after the query gave up
    burst += "\r";
  }
  return burst;
}

void BM_DecodeTyping(benchmark::State& state) {
  const std::string burst = typing_burst();
  dwellkit::keys::KeyDecoder decoder;
  dwellkit::platform::KeyQueue keys;
  std::size_t delivered = 0;
  for (auto _ : state) {
    for (const char byte : burst) {
      decoder.feed_byte(static_cast<std::uint8_t>(byte), keys);
      while (keys.pop()) ++delivered;
    }
    decoder.flush(keys);
    while (keys.pop()) ++delivered;
  }
  benchmark::DoNotOptimize(delivered);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(burst.size()));
}
BENCHMARK(BM_DecodeTyping);

}  // namespace

BENCHMARK_MAIN();
