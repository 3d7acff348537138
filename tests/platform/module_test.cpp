// A module whose library is missing says which Debian package to install; any other reason the
// loader gives is passed on as it is. Whatever the reason, the error is one of a module not
// installed, which the commands turn into their own exit status.
#include "platform/module.h"

#include <gtest/gtest.h>

#include <string>

namespace dwellkit::platform {
namespace {

TEST(ModuleLoadFailure, NamesThePackageOfAMissingLibrary) {
  struct Case {
    std::string reason;
    std::string told;
  };
  const Case cases[] = {
      {"libpangocairo-1.0.so.0: cannot open shared object file: No such file or directory",
       "libpangocairo-1.0.so.0 is not installed (on Debian: apt-get install libpangocairo-1.0-0)"},
      {"libSDL2-2.0.so.0: cannot open shared object file: No such file or directory",
       "libSDL2-2.0.so.0 is not installed (on Debian: apt-get install libsdl2-2.0-0)"},
      {"/usr/lib/dwellkit/dwellkit-pdf.so: cannot open shared object file: No such file or "
       "directory",
       "/usr/lib/dwellkit/dwellkit-pdf.so: cannot open shared object file: No such file or "
       "directory"},
      {"libunknown.so.1: cannot open shared object file: No such file or directory",
       "libunknown.so.1: cannot open shared object file: No such file or directory"},
      {"/usr/lib/dwellkit/dwellkit-pdf.so: undefined symbol: cairo_tag_begin",
       "/usr/lib/dwellkit/dwellkit-pdf.so: undefined symbol: cairo_tag_begin"},
  };
  for (const Case& c : cases) EXPECT_EQ(with_package_to_install(c.reason), c.told);
}

// The answer for a module that could not be loaded is remembered; asked again, and asked through
// entry(), it is still a module not installed, with the same reason.
TEST(ModuleLoadFailure, StaysNotInstalledHoweverItIsAsked) {
  constexpr const char* kMissing = "dwellkit-no-such-module.so";
  const Outcome<const Module*> first = Module::open(kMissing);
  ASSERT_FALSE(first);
  EXPECT_NE(first.error().message.find(kMissing), std::string::npos) << first.error().message;
  const Error asked[] = {
      first.error(),
      Module::open(kMissing).error(),
      Module::entry<void()>(kMissing, "dwellkit_anything").error(),
  };
  for (const Error& error : asked) {
    EXPECT_EQ(error.kind, ErrorKind::NotInstalled);
    EXPECT_EQ(error.message, first.error().message);
  }
}

}  // namespace
}  // namespace dwellkit::platform
