# make test   set up, build both builds, run every test (linux natively, windows under Wine)
# make demo   set up, build, run the installer's main job on a local example
# make bench  build and run the benchmarks
# make fuzz   build the fuzz targets with clang and libFuzzer, run each FUZZ_SEKUNDEN seconds
#             coverage-guided (inputs that fail land in build/fuzz/fuzz-funde/)
# make fuzz-kurz  the same for each target's own short time (CI)
# make format format the C++ lines changed since the last commit (.clang-format)
# make format-alles  format every tracked C++ file
# A compile of the UI tests takes up to 2.2 GB and a sanitizer link 2.3 GB: at one job per core a
# 15-core machine with 24 GB ran out of memory, and the kernel killed a link. One job per 2.75 GiB.
JOBS ?= $(shell n=$$(nproc); m=$$(awk '/MemTotal/ { print int($$2 / 2883584) }' /proc/meminfo); \
  [ "$$m" -lt 1 ] && m=1; [ "$$m" -lt "$$n" ] && n=$$m; echo $$n)
FUZZ_SEKUNDEN ?= 300
WINEPREFIX_TEST ?= $(CURDIR)/build/wine-prefix
export VARNEK_WINEPREFIX := $(WINEPREFIX_TEST)

.PHONY: all test demo bench format format-alles format-check setup linux linux-release windows test-linux test-tsan test-windows wine-prefix clean fuzz fuzz-kurz

all: linux

setup:
	@scripts/zeit "Pakete" scripts/bootstrap

build/linux/build.ninja: | setup
	@scripts/zeit "Konfiguration linux" cmake --preset linux >/dev/null
build/linux-release/build.ninja: | setup
	@scripts/zeit "Konfiguration linux-release" cmake --preset linux-release >/dev/null
build/linux-tsan/build.ninja: | setup
	@scripts/zeit "Konfiguration linux-tsan" cmake --preset linux-tsan >/dev/null
build/windows/build.ninja: | setup
	@scripts/zeit "Konfiguration windows" cmake --preset windows >/dev/null

linux: build/linux/build.ninja
	@scripts/zeit "Bau linux" cmake --build --preset linux -j $(JOBS)
linux-release: build/linux-release/build.ninja
	@scripts/zeit "Bau linux-release" cmake --build --preset linux-release -j $(JOBS)
windows: build/windows/build.ninja
	@scripts/zeit "Bau windows" cmake --build --preset windows -j $(JOBS)

# The tests of code shared between threads, rebuilt under ThreadSanitizer (varnek_tsan_test).
test-tsan: build/linux-tsan/build.ninja
	@scripts/zeit "Bau linux-tsan" cmake --build --preset linux-tsan -j $(JOBS)
	@scripts/zeit "Tests linux-tsan" ctest --preset linux-tsan

wine-prefix:
	@scripts/zeit "Wine-Präfix" scripts/wine-praefix "$(WINEPREFIX_TEST)"

# The notes name retried tests and long picture waits after each run (scripts/testlaeufe).
test-linux: linux
	@rm -f build/linux/testlaeufe.txt
	@scripts/zeit "Tests linux" env VARNEK_TESTLAEUFE=$(CURDIR)/build/linux/testlaeufe.txt ctest --preset linux; \
	  rc=$$?; scripts/testlaeufe build/linux/testlaeufe.txt; exit $$rc
test-windows: windows wine-prefix
	@rm -f build/windows/testlaeufe.txt
	@scripts/zeit "Tests windows (Wine)" env WINEPREFIX="$(WINEPREFIX_TEST)" VARNEK_TESTLAEUFE=$(CURDIR)/build/windows/testlaeufe.txt \
	  ctest --preset windows; rc=$$?; scripts/testlaeufe build/windows/testlaeufe.txt; exit $$rc

format:
	@scripts/format

format-alles:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 -P $(JOBS) -n 64 clang-format --style=file -i

format-check: setup
	@scripts/zeit "Formatprüfung" scripts/format-pruefen
	@scripts/zeit "Idiomprüfung" /usr/bin/python3 scripts/idiome-pruefen

# One Xvfb for the display tests of both builds (scripts/xvfb; without it they skip).
test: setup
	@$(MAKE) --no-print-directory format-check
	@scripts/xvfb sh -c '$(MAKE) --no-print-directory test-linux && $(MAKE) --no-print-directory test-tsan && \
	  $(MAKE) --no-print-directory test-windows'

demo: setup linux-release
	@scripts/demo build/linux-release

bench: setup linux-release
	@rm -f build/linux-release/bench/ausgabe.txt
	@for b in build/linux-release/bench/bench_*; do [ -x "$$b" ] && "$$b" | tee -a build/linux-release/bench/ausgabe.txt; done; true
	@scripts/bench-tabelle build/linux-release/bench/ausgabe.txt build/linux-release/CMakeCache.txt

fuzz: setup
	@scripts/zeit "Konfiguration fuzz" cmake --preset fuzz -DVARNEK_FUZZ_SEKUNDEN=$(FUZZ_SEKUNDEN) >/dev/null
	@scripts/zeit "Bau fuzz" cmake --build --preset fuzz -j $(JOBS)
	@scripts/zeit "Fuzzing" ctest --preset fuzz

fuzz-kurz: setup
	@scripts/zeit "Konfiguration fuzz" cmake --preset fuzz -DVARNEK_FUZZ_SEKUNDEN= >/dev/null
	@scripts/zeit "Bau fuzz" cmake --build --preset fuzz -j $(JOBS)
	@scripts/zeit "Fuzzing kurz" ctest --preset fuzz

clean:
	rm -rf build
