# The two everyday commands: `make demo` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build demo test sanitize tidy format format-check bench fuzz screenshots package windows windows-test clean

all: build

CONFIGURE = cmake -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo

build:
	@$(CONFIGURE) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone (a build folder made here for it needs neither
# GoogleTest nor Google Benchmark) and runs it on the bundled sample catalogue
# in demo/. An existing demo/ is kept: the catalogue files are refreshed, a
# qx2.cfg is put there only when none is, and a restorqx.bat written by an
# earlier run stays.
demo:
	@test -f $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target reel-archivist
	@mkdir -p demo && cp sample/murelok.dat sample/murelok.key demo/
	@test -f demo/qx2.cfg || cp sample/qx2.cfg demo/
	@cd demo && ../$(BUILD)/reel-archivist /Vantel

# Builds everything and runs every test: unit, screen and end-to-end.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit and screen tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@cmake -S . -B $(ASAN_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug -DRA_SANITIZE=ON -DRA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L unit

# clang-tidy over src/ by .clang-tidy (numbers by name, functions simple enough
# to follow), with the build's compile database. The Windows console host's
# own files are left to the Windows build, which has their headers.
TIDY ?= clang-tidy
TIDY_SOURCES = $(shell find src -name '*.cpp' ! -name 'windows_console_host.cpp' ! -name 'main_windows.cpp' | sort)
tidy: build
	@echo $(TIDY_SOURCES) | xargs -n 4 -P $(JOBS) $(TIDY) -p $(BUILD) --quiet 2>/dev/null
	@echo "clang-tidy: $(words $(TIDY_SOURCES)) files clean"

# clang-format by .clang-format: `make format` rewrites the sources in place,
# `make format-check` fails on any file it would change. Other releases of
# clang-format break some lines differently, so the check runs only with the
# release the tree is kept in.
FORMAT ?= clang-format
FORMAT_RELEASE = 14
FORMAT_SOURCES = $(shell find src tests tools fuzz bench -name '*.cpp' -o -name '*.h' | sort)
format:
	@$(FORMAT) -i $(FORMAT_SOURCES)
format-check:
	@release=$$($(FORMAT) --version | sed -n 's/.*version \([0-9]*\).*/\1/p'); \
	if [ "$$release" != "$(FORMAT_RELEASE)" ]; then \
	  echo "format-check: clang-format $$release here, the tree is kept in $(FORMAT_RELEASE): not checked"; \
	else \
	  $(FORMAT) --dry-run -Werror $(FORMAT_SOURCES) && echo "clang-format: $(words $(FORMAT_SOURCES)) files as formatted"; \
	fi

# One table: each search on generated catalogues of BENCH_RECORDS records,
# next to grep -cF and wc -l on the same file in the same run (needs
# hyperfine). The micro-benchmarks are $(BUILD)/ra_bench.
BENCH_RECORDS ?= 10000000
bench: build
	@bench/compare_grep.sh $(BUILD) $(BENCH_RECORDS)

# The libFuzzer targets (clang), each run for FUZZ_RUNS inputs from a fixed seed on
# a scratch copy of its corpus; FUZZ_RUNS=-1 with FUZZ_SECONDS=N fuzzes each for N
# seconds. A target stops at its first finding, left as build-fuzz/TARGET-crash-*.
FUZZ_TARGETS = input_decoder field_reader scan config key_index view_writer view_display batch_writer program
FUZZ_RUNS ?= 10000
FUZZ_SECONDS ?= 0
fuzz:
	@cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRA_FUZZ=ON -DRA_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	@for f in $(FUZZ_TARGETS); do \
		rm -rf build-fuzz/corpus-$$f && cp -r fuzz/corpus/$$f build-fuzz/corpus-$$f && \
		dict= && if [ -f fuzz/$$f.dict ]; then dict=-dict=fuzz/$$f.dict; fi && \
		if build-fuzz/$${f}_fuzz -seed=1 -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
			-artifact_prefix=build-fuzz/$$f- $$dict build-fuzz/corpus-$$f > build-fuzz/$$f.log 2>&1; \
		then echo "$$f: $$(grep '^Done' build-fuzz/$$f.log)"; \
		else tail -n 40 build-fuzz/$$f.log; exit 1; fi; \
	done

# Draws the screens along the scripted roads into docs/screens/ (the tests
# check that the committed pictures are what the program draws).
screenshots:
	@$(CONFIGURE) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target screenshots
	@$(BUILD)/screenshots sample docs/screens

# The Debian package, from the install rules: $(PACKAGE_BUILD)/reel-archivist_<version>_<arch>.deb.
# Needs dpkg-dev (dpkg-shlibdeps) and file to declare the libraries it links.
package:
	@cmake -S . -B $(PACKAGE_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB
	@ls $(PACKAGE_BUILD)/*.deb

# The Windows console build, cross-compiled with mingw-w64: build-windows/reel-archivist.exe
# and the folder build-windows/reel-archivist/ to copy to a Windows machine.
WINDOWS_BUILD ?= build-windows
windows:
	@cmake -S . -B $(WINDOWS_BUILD) -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Its unit, screen and console host tests, under wine.
windows-test: windows
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) build-fuzz demo
