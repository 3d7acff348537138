// A module whose library is missing says which Debian package to install; any other reason the
// loader gives is passed on as it is.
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

}  // namespace
}  // namespace dwellkit::platform
