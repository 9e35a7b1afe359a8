BUILD ?= build
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: setup build test test-sanitize run package bench fuzz-build fuzz fuzz-one clean

setup:
	scripts/setup test

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVU_TESTS=ON
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Opens the main window on the demo medium, mapped to drive D; installs and
# builds only what that needs (no tests, no benchmark peers).
run:
	scripts/setup run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVU_TESTS=OFF
	cmake --build $(BUILD) -j$(JOBS) --target tavu tavu-cli demo-medium
	cd $(BUILD) && ./tavu --drive D=$(abspath $(BUILD))/medium

# A .deb of tavu and tavu-cli with the demo medium in $(BUILD) (CPack), then its check:
# contents, lintian, and a start of both programs from a scratch tree.
package:
	scripts/setup package
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS) --target tavu tavu-cli desktop-files demo-medium
	cd $(BUILD) && cpack -G DEB
	scripts/package_check $(BUILD)

# Builds the benchmarks with their peers and runs them; the first run also
# writes the benchmark corpus under $(BENCH_BUILD)/bench-data.
bench:
	scripts/setup bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVU_BENCH=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target tavu_bench tavu_carto_bench tavu_image_bench tavu_table_bench tavu_map_bench tavu_theme_bench tavu_raster_bench tavu_kit_bench tavu_highlight_bench
	cd $(BENCH_BUILD) && ./bench/tavu_bench && ./bench/tavu_carto_bench && ./bench/tavu_image_bench && ./bench/tavu_table_bench && ./bench/tavu_map_bench && ./bench/tavu_theme_bench && ./bench/tavu_raster_bench && ./bench/tavu_kit_bench && ./bench/tavu_highlight_bench

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (gcc), the window tests on the offscreen platform.
test-sanitize:
	scripts/setup test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVU_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && LSAN_OPTIONS=suppressions=$(abspath tests/support/lsan.supp) \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

# Every fuzz/*_fuzzer.cpp built with clang (libFuzzer, address and undefined
# behaviour sanitizers) in $(FUZZ_BUILD), its seeds written by
# write-fuzz-seeds from the medium writers and by ImageMagick for pictures,
# then run for $(FUZZ_SECONDS) seconds each (`make fuzz-one TARGET=name` for
# one). Findings land in fuzz/findings/.
FUZZERS = $(sort $(basename $(notdir $(wildcard fuzz/*_fuzzer.cpp))))

fuzz-build:
	scripts/setup fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAVU_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	$(FUZZ_BUILD)/fuzz/write-fuzz-seeds $(FUZZ_BUILD)/seeds
	fuzz/picture_seeds $(FUZZ_BUILD)/seeds

fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZERS)

fuzz-one:
	@test -n "$(TARGET)" || { echo "make fuzz-one TARGET=name, one of: $(FUZZERS)"; exit 2; }
	$(MAKE) fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(TARGET)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
