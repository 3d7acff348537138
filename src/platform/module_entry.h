// A module offers the programs only its entry points: the build hides every other symbol, so that
// opening a module exports, binds and relocates no more than the programs look up.
#pragma once

#define DWELLKIT_MODULE_ENTRY __attribute__((visibility("default")))
