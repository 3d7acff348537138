# Front end: installs what the build needs, configures, builds and stages build/run/.
#   make        build and stage the program directory build/run/
#   make run    build, then run ./dwellkit in build/run/
#   make test   build, then run every test: a normal build, and a clang build with AddressSanitizer,
#               UndefinedBehaviorSanitizer and the fuzz targets
#   make bench  build and run the benchmarks

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)

# Debian packages the build, the tests and the program need.
PACKAGES := cmake g++ make pkg-config gzip clang libclang-rt-14-dev \
            libncurses-dev libchafa-dev libsdl2-dev libcups2-dev libpng-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            console-data console-setup-linux \
            cups cups-client cups-bsd xvfb xdotool x11-apps xterm librsvg2-bin tmux

.PHONY: all deps configure build run test test-fast bench clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  elif command -v sudo >/dev/null 2>&1; then \
	    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Please install: sudo apt-get install $$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ./dwellkit $(ARGS)

$(SAN_BUILD)/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DDWELLKIT_SANITIZE=ON -DDWELLKIT_FUZZ=ON

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: build $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/*; do [ -x "$$b" ] && (cd $(BUILD)/run && "$$OLDPWD/$$b"); done

.PHONY: contact-sheet
contact-sheet: build
	cmake --build $(BUILD) --target contact_sheet

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
