// The yardstick under bench/find_bench.py's figures: a program that does nothing but load the
// shared Xapian library, with the C++ library it needs, and ask it one thing, as every --find must
// before it reads a word.
#include <xapian.h>

int main() {
  return Xapian::major_version() > 0 ? 0 : 1;
}
