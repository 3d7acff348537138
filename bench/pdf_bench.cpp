// Writing the guides as PDF: every guide in one document, the heating guide alone, and a check
// list kept when no printer takes it; each with the size of the file it makes. Run from the
// program directory, which holds the pictures and check lists.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "launch/pdf_command.h"
#include "pdf/document.h"
#include "pdf/guide_document.h"
#include "pdf/pdf_client.h"

namespace {

// Builds the document and writes it through the module to a scratch file; the file's size in
// bytes.
off_t write_once(const dwellkit::pdf::Document& document, benchmark::State& state) {
  char path[] = "/tmp/dwellkit-pdf-bench-XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0) {
    state.SkipWithError("cannot write the PDF: ");
  } else if (const auto written = dwellkit::pdf_module::write_pdf(descriptor, document); !written) {
    state.SkipWithError(("cannot write the PDF: " + written.error().message).c_str());
  }
  struct stat status {};
  fstat(descriptor, &status);
  close(descriptor);
  unlink(path);
  return status.st_size;
}

void guide_pdf(benchmark::State& state, std::optional<char> letter) {
  const auto guides = dwellkit::pdf_guides(letter);
  off_t bytes = 0;
  for (auto _ : state) {
    const dwellkit::pdf::Document document =
        dwellkit::pdf::guide_document(guides, dwellkit::pdf::Paper::A4);
    bytes = write_once(document, state);
  }
  state.counters["file_kB"] = static_cast<double>(bytes) / 1000.0;
}

void BM_EveryGuidePdf(benchmark::State& state) {
  guide_pdf(state, std::nullopt);
}
BENCHMARK(BM_EveryGuidePdf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HeatingRepairGuidePdf(benchmark::State& state) {
  guide_pdf(state, 'F');
}
BENCHMARK(BM_HeatingRepairGuidePdf)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CheckListPdf(benchmark::State& state) {
  std::ifstream in("htglist.prn", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  off_t bytes = 0;
  for (auto _ : state) {
    bytes = write_once(
        dwellkit::pdf::listing_document("htglist.prn", text.str(), dwellkit::pdf::Paper::A4),
        state);
  }
  state.counters["file_kB"] = static_cast<double>(bytes) / 1000.0;
}
BENCHMARK(BM_CheckListPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
