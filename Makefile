# Front end: installs what the build needs, configures, builds and stages build/run/.
#   make          build the programs and their data into the program directory build/run/
#   make run      build, then run dwellkit (ARGS="E" to open a topic at once)
#   make install  install under PREFIX (default /usr/local), staged under DESTDIR if given
#   make deb      build a Debian package in build/
#   make test     build and run every test: this build, and a clang build with AddressSanitizer,
#                 UndefinedBehaviorSanitizer and the fuzz targets; warnings are errors there;
#                 then clang-tidy over the sources (make tidy alone)
#   make bench    build and run the benchmarks, compare start-up and a key in the terminal with
#                 plain ncurses programs, --find with grep -ri, the record's commands with the
#                 sqlite3 shell and --serve with nginx

# No "Entering directory" lines from the makes that cmake --build runs.
MAKEFLAGS  += --no-print-directory

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
DESTDIR    ?=
# Warnings stop a build only where asked (make test's sanitizer build, CI): a user's compiler
# may warn about things ours does not.
WERROR     ?= OFF

# Debian packages the programs need to build and run.
BUILD_PACKAGES := cmake g++ make pkg-config gzip \
                  libncurses-dev libchafa-dev libsdl2-dev libcups2-dev libpng-dev \
                  libcairo2-dev libpango1.0-dev fonts-dejavu-core libutf8proc-dev \
                  libsqlite3-dev libxapian-dev libmicrohttpd-dev libqrencode-dev \
                  wamerican wbritish console-data console-setup-linux
# ... and what the tests and benchmarks need on top. xterm's own fonts (xfonts-base) are only
# recommended by xterm and Xvfb, and without them xterm draws no braille; the sanitizers name
# the source lines of a fault through llvm's llvm-symbolizer, and without it print a complaint
# into every program's standard error.
TEST_PACKAGES  := clang libclang-rt-14-dev llvm clang-tidy libgtest-dev libgmock-dev libbenchmark-dev \
                  libical-dev \
                  cups cups-client cups-bsd cups-filters xvfb xdotool x11-apps xterm xfonts-base \
                  librsvg2-bin tmux python3 python3-icalendar todoman ncurses-bin poppler-utils mandoc \
                  desktop-file-utils sqlite3 chromium nginx-light curl zbar-tools
# ... and what make deb needs, with the checks of .ci/check-deb.
DEB_PACKAGES   := dpkg-dev file fakeroot lintian mandoc desktop-file-utils man-db bash-completion
PACKAGES       := $(BUILD_PACKAGES) $(TEST_PACKAGES) $(DEB_PACKAGES)

.PHONY: all deps deps-test deps-npm deps-deb configure build run install deb test test-fast tidy bench clean

all: build

# Recommended packages are left out: they would bring a desktop's worth (CUPS's, Xvfb's) with them.
# Without root, and without sudo that works, the one line to paste names every missing package.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	missing=$$(echo $$missing); \
	if [ -n "$$missing" ]; then \
	  echo "Debian packages to install: $$missing"; \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  elif ! command -v sudo >/dev/null 2>&1 || \
	       ! { sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; }; then \
	    echo "Missing Debian packages. Install them with this one line, then run make again:"; \
	    echo "  sudo apt-get update && sudo apt-get install --no-install-recommends $$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install_missing,$(BUILD_PACKAGES))

# axe-core, which the web pages' accessibility test runs in the browser, comes from npm at the
# version tools/web/package-lock.json names; npm itself is a Debian package when no Node.js
# installation has brought one.
deps-test:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))
	@command -v npm >/dev/null 2>&1 || $(MAKE) deps-npm
	@[ -f tools/web/node_modules/axe-core/axe.min.js ] || npm ci --prefix tools/web --no-audit --no-fund

deps-npm:
	$(call install_missing,npm)

deps-deb:
	$(call install_missing,$(BUILD_PACKAGES) $(DEB_PACKAGES))

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDWELLKIT_WERROR=$(WERROR)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# Status 1 is the program's own way out through its quit confirmation, not a failure.
run: build
	$(BUILD)/run/dwellkit $(ARGS) || [ $$? -eq 1 ]

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

deb: deps-deb build
	cd $(BUILD) && cpack -G DEB

$(SAN_BUILD)/CMakeCache.txt: | deps-test
	CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DDWELLKIT_SANITIZE=ON -DDWELLKIT_FUZZ=ON -DDWELLKIT_WERROR=ON

# The tests are configured once GoogleTest is there: a build made before it was installed is
# configured again.
tests-built: deps-test build
	@grep -q '^GTest_DIR:PATH=.*-NOTFOUND' $(BUILD)/CMakeCache.txt && cmake $(BUILD) || true
	cmake --build $(BUILD) -j $(JOBS) --target dwellkit_tests

test-fast: tests-built
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: tests-built $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS) --target all dwellkit_tests
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(BUILD) --target tidy

tidy: deps-test configure
	cmake --build $(BUILD) --target tidy

bench: deps-test build
	@grep -q '^benchmark_DIR:PATH=.*-NOTFOUND' $(BUILD)/CMakeCache.txt && cmake $(BUILD) || true
	cmake --build $(BUILD) -j $(JOBS) --target dwellkit_benchmarks
	for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && (cd $(BUILD)/run && "$$OLDPWD/$$b"); done
	@# Every comparison runs and prints its ratios; make bench fails after them if one was over.
	@status=0; \
	for script in startup keys find_bench record_commands web_bench; do \
	  echo "bench/$$script.py $(BUILD)"; bench/$$script.py $(BUILD) || status=1; \
	done; exit $$status

.PHONY: contact-sheet tests-built
contact-sheet: build
	cmake --build $(BUILD) --target contact_sheet

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
