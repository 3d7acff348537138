// The record module: the record's command line and its screens behind two C entry points.
#include "record/record_module.h"
#include "record/screen_record.h"

extern "C" int dwellkit_record_command(const dwellkit::record::RecordRequest& request,
                                       std::FILE* out, std::FILE* err, const char* program_name) {
  return dwellkit::record::run_record_command(request, out, err, program_name);
}

extern "C" dwellkit::program::CheckRecord* dwellkit_record_screen(const std::filesystem::path& path,
                                                                  std::string& error) {
  dwellkit::record::OpenedScreenRecord opened = dwellkit::record::open_screen_record(path);
  error = std::move(opened.problem);
  return opened.record.release();
}
