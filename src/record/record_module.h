// The record's module, dwellkit-record.so: SQLite is loaded only by a run that uses the record
// (the record options, --record), so every other run starts as it did without it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/module_entry.h"
#include "program/guide/check_record.h"
#include "record/commands.h"

namespace dwellkit::record {

inline constexpr const char* kRecordModule = "dwellkit-record.so";

using CommandEntry = int(const RecordRequest& request, std::FILE* out, std::FILE* err,
                         const char* program_name);
// The record for the screens, owned by the caller; one that says on the pages why it cannot be
// used, with the message in error, when it cannot.
using ScreenEntry = program::CheckRecord*(const std::filesystem::path& path, std::string& error);
inline constexpr const char* kCommandEntry = "dwellkit_record_command";
inline constexpr const char* kScreenEntry = "dwellkit_record_screen";

}  // namespace dwellkit::record

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::record::CommandEntry dwellkit_record_command;
extern "C" DWELLKIT_MODULE_ENTRY dwellkit::record::ScreenEntry dwellkit_record_screen;
