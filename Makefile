BUILD ?= build
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: setup build test run bench fuzz clean

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Opens the main window on the demo medium, mapped to drive D.
run: build
	cmake --build $(BUILD) --target demo-medium
	cd $(BUILD) && ./tavu --drive D=$(abspath $(BUILD))/medium

# Builds the benchmarks with their peers and runs them; the first run also
# writes the benchmark corpus under $(BENCH_BUILD)/bench-data.
bench: setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVU_BENCH=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target tavu_bench tavu_carto_bench tavu_image_bench tavu_table_bench
	cd $(BENCH_BUILD) && ./bench/tavu_bench && ./bench/tavu_carto_bench && ./bench/tavu_image_bench && ./bench/tavu_table_bench

# Builds the BMP and GIF fuzzers with clang (libFuzzer, address and undefined
# behaviour sanitizers) and runs each for $(FUZZ_SECONDS) seconds, starting
# from small pictures written by ImageMagick.
FUZZ_FLAGS = -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc -Ifuzz
FUZZ_SOURCES = src/images/picture.cpp src/images/image_file.cpp src/images/bmp_reader.cpp \
  src/images/gif_container.cpp src/images/lzw_decoder.cpp src/platform/draw_surface.cpp \
  src/platform/nearest_colour.cpp \
  src/platform/drive_map.cpp src/platform/cp1252.cpp src/platform/text_reader.cpp \
  src/platform/binary_io.cpp src/platform/read_only_file.cpp

fuzz:
	mkdir -p $(FUZZ_BUILD)/gif-seeds $(FUZZ_BUILD)/bmp-seeds
	for s in 1 2 3; do \
	  size=$$((20 * s))x$$((15 * s)); \
	  convert -size $$size -seed $$s plasma:fractal -colors $$((5 * s)) +dither $(FUZZ_BUILD)/gif-seeds/plain$$s.gif; \
	  convert -size $$size -seed $$s plasma:fractal -colors $$((5 * s)) -interlace GIF $(FUZZ_BUILD)/gif-seeds/interlaced$$s.gif; \
	  convert -size $$size -seed $$s plasma:fractal BMP3:$(FUZZ_BUILD)/bmp-seeds/direct$$s.bmp; \
	  convert -size $$size -seed $$s plasma:fractal -colors $$((1 << s)) -type palette BMP3:$(FUZZ_BUILD)/bmp-seeds/palette$$s.bmp; \
	done
	clang++ $(FUZZ_FLAGS) fuzz/gif_fuzzer.cpp $(FUZZ_SOURCES) -o $(FUZZ_BUILD)/gif_fuzzer
	clang++ $(FUZZ_FLAGS) fuzz/bmp_fuzzer.cpp $(FUZZ_SOURCES) -o $(FUZZ_BUILD)/bmp_fuzzer
	cd $(FUZZ_BUILD) && ./gif_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=8192 gif-seeds \
	  && ./bmp_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=8192 bmp-seeds

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
