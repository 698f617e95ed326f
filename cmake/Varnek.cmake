# varnek_library(<name> [DEPS <targets>...] [EXCLUDE <files>...])
#   One library per folder. Picks up the folder's own sources, so adding a file touches no
#   one else's CMakeLists.txt:
#     *.cpp             the library (without *Test.cpp)
#     *_windows.cpp     only in the windows build
#     *_posix.cpp       only in the linux build
#     *Test.cpp         the folder's test binary <name>_test, run by CTest
function(varnek_library name)
  cmake_parse_arguments(V "" "" "DEPS;EXCLUDE;TEST_DEPS" ${ARGN})
  file(GLOB alle CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(quellen)
  set(tests)
  foreach(datei IN LISTS alle)
    get_filename_component(kurz ${datei} NAME)
    if(kurz IN_LIST V_EXCLUDE)
      continue()
    endif()
    if(WIN32 AND kurz MATCHES "_posix(Test)?\\.cpp$")
      continue()
    endif()
    if(NOT WIN32 AND kurz MATCHES "_windows(Test)?\\.cpp$")
      continue()
    endif()
    if(kurz MATCHES "Test\\.cpp$")
      list(APPEND tests ${datei})
    else()
      list(APPEND quellen ${datei})
    endif()
  endforeach()
  if(quellen)
    add_library(${name} STATIC ${quellen})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generiert)
    target_link_libraries(${name} PUBLIC varnek_optionen ${V_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generiert)
    target_link_libraries(${name} INTERFACE varnek_optionen ${V_DEPS})
  endif()
  if(VARNEK_TESTS AND tests)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${name} ${V_TEST_DEPS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name}_test)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "VARNEK_TESTDATEN=${CMAKE_CURRENT_SOURCE_DIR}/testdaten"
      TIMEOUT 600)
  endif()
endfunction()

# varnek_teilordner(<library> [TEST <target>] [EIGENER_TEST <name>] [TEST_DEPS <targets>...])
#   A folder whose sources belong to a library defined elsewhere: its *.cpp (platform rules as
#   above) go into <library>, its *Test.cpp into the test binary <target> when that exists, or
#   into a test binary of the folder's own, <name>, linked against <library> and TEST_DEPS.
function(varnek_teilordner bibliothek)
  cmake_parse_arguments(V "" "TEST;EIGENER_TEST" "TEST_DEPS" ${ARGN})
  file(GLOB alle CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    list(FILTER alle EXCLUDE REGEX "_posix(Test)?\\.cpp$")
  else()
    list(FILTER alle EXCLUDE REGEX "_windows(Test)?\\.cpp$")
  endif()
  set(quellen ${alle})
  list(FILTER quellen EXCLUDE REGEX "Test\\.cpp$")
  set(tests ${alle})
  list(FILTER tests INCLUDE REGEX "Test\\.cpp$")
  if(quellen)
    target_sources(${bibliothek} PRIVATE ${quellen})
  endif()
  if(V_TEST AND TARGET ${V_TEST})
    target_sources(${V_TEST} PRIVATE ${tests})
  endif()
  if(V_EIGENER_TEST AND VARNEK_TESTS AND tests)
    add_executable(${V_EIGENER_TEST} ${tests})
    target_link_libraries(${V_EIGENER_TEST} PRIVATE ${bibliothek} ${V_TEST_DEPS} GTest::gmock GTest::gtest_main)
    string(REGEX REPLACE "_test$" "" testname ${V_EIGENER_TEST})
    add_test(NAME ${testname} COMMAND ${V_EIGENER_TEST})
    set_tests_properties(${testname} PROPERTIES
      ENVIRONMENT "VARNEK_TESTDATEN=${CMAKE_CURRENT_SOURCE_DIR}/testdaten"
      TIMEOUT 600)
  endif()
endfunction()

# varnek_testhilfe(<name> DEPS <targets>... [EXCLUDE <files>...])
#   The test helpers of a folder (its testhilfe/): a library that only test binaries link,
#   built only with VARNEK_TESTS. Platform rules as above; the files hold no tests.
function(varnek_testhilfe name)
  cmake_parse_arguments(V "" "" "DEPS;EXCLUDE" ${ARGN})
  if(NOT VARNEK_TESTS)
    return()
  endif()
  file(GLOB alle CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    list(FILTER alle EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER alle EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(quellen)
  foreach(datei IN LISTS alle)
    get_filename_component(kurz ${datei} NAME)
    if(NOT kurz IN_LIST V_EXCLUDE)
      list(APPEND quellen ${datei})
    endif()
  endforeach()
  if(quellen)
    add_library(${name} STATIC ${quellen})
    target_link_libraries(${name} PUBLIC ${V_DEPS} GTest::gmock)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${V_DEPS} GTest::gmock)
  endif()
endfunction()

# varnek_resource(<target> <name> <file>)
#   Compiles <file> into <target> as a named byte array, reached through the generated
#   header "ressourcen/<name>.h": varnek::ressourcen::<name>() returns its bytes.
function(varnek_resource target name datei)
  get_filename_component(datei ${datei} ABSOLUTE)
  set(aus_cpp ${PROJECT_BINARY_DIR}/generiert/ressourcen/${name}.cpp)
  set(aus_h ${PROJECT_BINARY_DIR}/generiert/ressourcen/${name}.h)
  add_custom_command(
    OUTPUT ${aus_cpp} ${aus_h}
    COMMAND ${CMAKE_COMMAND} -DEINGABE=${datei} -DNAME=${name} -DAUS_CPP=${aus_cpp} -DAUS_H=${aus_h}
            -P ${PROJECT_SOURCE_DIR}/cmake/Ressource.cmake
    DEPENDS ${datei} ${PROJECT_SOURCE_DIR}/cmake/Ressource.cmake
    COMMENT "Ressource ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${aus_cpp} ${aus_h})
endfunction()

# varnek_generate(<target> OUTPUT <files> SCRIPT <py> INPUTS <files> [ARGS ...])
#   Tables generated at build time from the data they come from.
function(varnek_generate target)
  cmake_parse_arguments(V "" "SCRIPT" "OUTPUT;INPUTS;ARGS" ${ARGN})
  set(aus)
  foreach(o IN LISTS V_OUTPUT)
    list(APPEND aus ${PROJECT_BINARY_DIR}/generiert/${o})
  endforeach()
  add_custom_command(
    OUTPUT ${aus}
    COMMAND ${Python3_EXECUTABLE} ${V_SCRIPT} ${PROJECT_BINARY_DIR}/generiert ${V_ARGS}
    DEPENDS ${V_SCRIPT} ${V_INPUTS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Tabellen aus ${V_INPUTS}"
    VERBATIM)
  target_sources(${target} PRIVATE ${aus})
endfunction()

# varnek_testschriften(<test target> SCRIPTS <names>... [INPUTS <files>...] [ORAKEL])
#   Test fonts a test binary compiles in, written at build time by tools/<name>.py into
#   "<folder>/<Name>.inc" (the script's name capitalised, the folder's path from the source
#   root), each script also depending on INPUTS. fontTools is Debian's package: the scripts run
#   under Debian's interpreter. ORAKEL: in the linux build FreeType and the sources
#   (VARNEK_QUELLEN) serve the binary as oracles. Nothing without the target.
function(varnek_testschriften target)
  cmake_parse_arguments(V "ORAKEL" "" "SCRIPTS;INPUTS" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  find_program(VARNEK_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(Python3_EXECUTABLE ${VARNEK_DEBIAN_PYTHON})
  file(RELATIVE_PATH ordner ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(name IN LISTS V_SCRIPTS)
    string(SUBSTRING ${name} 0 1 erster)
    string(SUBSTRING ${name} 1 -1 rest)
    string(TOUPPER ${erster} erster)
    set(skript ${PROJECT_SOURCE_DIR}/tools/${name}.py)
    varnek_generate(${target} OUTPUT ${ordner}/${erster}${rest}.inc SCRIPT ${skript} INPUTS ${skript} ${V_INPUTS})
  endforeach()
  if(V_ORAKEL AND NOT WIN32)
    target_link_libraries(${target} PRIVATE varnek_freetype)
    target_compile_definitions(${target} PRIVATE VARNEK_QUELLEN="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# Flags every target shares.
add_library(varnek_optionen INTERFACE)
target_compile_options(varnek_optionen INTERFACE -Wall -Wextra -Wno-unused-parameter)
# The test builds (presets linux and windows) stop at a warning in the project's own code.
option(VARNEK_WERROR "warnings of the project's code as errors (GCC)" OFF)
if(VARNEK_WERROR)
  target_compile_options(varnek_optionen INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Werror>)
endif()
# GCC 12 reports overlapping copies inside libstdc++'s own string concatenation once it is
# inlined at -O3 ("x" + std::string; GCC bug 105329, mended in GCC 13): a false alarm of the
# compiler in its own header, which no change of ours removes. Only the windows build's test
# code meets it; the linux test build does not optimise that far.
# The same holds for the copy-size checks that GCC 12 runs on libstdc++'s inlined vector and
# string copies at -O3 (bugs 106199, 107852: sizes of 0 or 2 bytes for buffers it cannot see
# into); the linux test build's sanitizers check the real bounds at run time.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(varnek_optionen INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(VARNEK_LIBFUZZER)
  # Coverage for libFuzzer in every library a fuzz target links.
  target_compile_options(varnek_optionen INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(VARNEK_TSAN)
  target_compile_options(varnek_optionen INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(varnek_optionen INTERFACE -fsanitize=thread -Wl,--compress-debug-sections=zlib)
  # GCC 12 inlines differently around ThreadSanitizer's checks and then takes engaged
  # std::optional values for uninitialised (its known false alarm, bug 80635); the ASan build
  # compiles the same code at the same level with the warning on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(varnek_optionen INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
if(VARNEK_SANITIZE)
  target_compile_options(varnek_optionen INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(varnek_optionen INTERFACE -fsanitize=address,undefined)
  # GCC's AddressSanitizer pads every UBSan check record, so a UI test binary carries 1 GB of
  # them, and as a position-independent binary 0.9 GB of relocations besides: the test build
  # took 37 GB of disk. Fixed addresses and compressed debug information halve that.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(varnek_optionen INTERFACE -no-pie -Wl,--compress-debug-sections=zlib)
  endif()
endif()
if(WIN32)
  target_compile_definitions(varnek_optionen INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  target_link_options(varnek_optionen INTERFACE -static -static-libgcc -static-libstdc++)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(varnek_optionen INTERFACE Threads::Threads)
endif()

# varnek_fuzz(<name> <source> DEPS <targets>... [SEEDS <folders>...] [SECONDS n])
#   A fuzz target (LLVMFuzzerTestOneInput). In the linux build it links the project's
#   mutation driver and CTest replays its seeds and mutates them for a short fixed time under
#   the sanitizers. With VARNEK_LIBFUZZER (the clang preset "fuzz") it links libFuzzer and
#   CTest runs it coverage-guided from its seeds for VARNEK_FUZZ_SEKUNDEN (else n) seconds,
#   growing a corpus in the build folder; the target `fuzz` builds every fuzz target.
function(varnek_fuzz name quelle)
  cmake_parse_arguments(V "" "SECONDS" "DEPS;SEEDS" ${ARGN})
  if(WIN32 OR NOT VARNEK_TESTS)
    return()
  endif()
  if(NOT V_SECONDS)
    set(V_SECONDS 8)
  endif()
  if(VARNEK_LIBFUZZER)
    add_executable(${name} ${quelle})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${quelle} ${PROJECT_SOURCE_DIR}/tools/fuzz/Treiber.cpp)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz-funde)
    target_compile_definitions(${name} PRIVATE VARNEK_FUNDE="${PROJECT_BINARY_DIR}/fuzz-funde/${name}-")
  endif()
  target_link_libraries(${name} PRIVATE ${V_DEPS} varnek_optionen)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generiert)
  if(VARNEK_LIBFUZZER)
    if(VARNEK_FUZZ_SEKUNDEN)
      set(V_SECONDS ${VARNEK_FUZZ_SEKUNDEN})
    endif()
    set(korpus ${PROJECT_BINARY_DIR}/fuzz-korpus/${name})
    set(funde ${PROJECT_BINARY_DIR}/fuzz-funde)
    file(MAKE_DIRECTORY ${korpus} ${funde})
    # New inputs go into the first folder only, so the seeds in the sources stay untouched.
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${V_SECONDS} -timeout=10 -rss_limit_mb=2560
             -print_final_stats=1 -artifact_prefix=${funde}/${name}- ${korpus} ${V_SEEDS})
    set_property(GLOBAL APPEND PROPERTY VARNEK_FUZZ_ZIELE ${name})
  else()
    add_test(NAME ${name} COMMAND ${name} ${V_SECONDS} ${V_SEEDS})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS fuzz)
endfunction()

# varnek_tsan_test(<name> SOURCES <files>... LIBS <targets>... FILTER <gtest filter>)
#   The tests of code shared between threads, rebuilt under ThreadSanitizer in the preset
#   linux-tsan (target "tsan", CTest label "tsan"); the filter picks the tests that run threads.
#   Elsewhere the same sources are part of the ordinary test binaries and this does nothing.
function(varnek_tsan_test name)
  cmake_parse_arguments(T "" "FILTER" "SOURCES;LIBS" ${ARGN})
  if(NOT VARNEK_TSAN OR NOT VARNEK_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_filter=${T_FILTER})
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS tsan)
  set_property(GLOBAL APPEND PROPERTY VARNEK_TSAN_ZIELE ${name})
endfunction()

# varnek_bildschirmsperre(<variable> <dpi>)
#   The CTest lock of the screen a Wine test at that DPI shows its windows on: 96 is the main
#   display, every other DPI has a display and a prefix of its own (scripts/xvfb), so the two sets
#   run side by side.
function(varnek_bildschirmsperre variable dpi)
  if(dpi EQUAL 96)
    set(${variable} varnek_bildschirm PARENT_SCOPE)
  else()
    set(${variable} varnek_bildschirm_${dpi} PARENT_SCOPE)
  endif()
endfunction()

# varnek_bildschirmtest(<name> SOURCES <files>... LIBS <targets>... [DPI <dpi>...])
#   A screen test of the windows build: <name>_test runs under Wine, driven from the Linux side
#   by the screen-test driver of ui/hosts (screenshots with xwd, input with xdotool). One CTest
#   test per DPI (named <name>_<dpi> when there are several; 144 runs in a copy of the prefix).
#   The screenshots are compared with what GDI was handed, so no GPU; the window tests of one DPI
#   share one screen.
function(varnek_bildschirmtest name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;DPI" ${ARGN})
  if(NOT WIN32 OR NOT VARNEK_TESTS)
    return()
  endif()
  if(NOT B_DPI)
    set(B_DPI 96)
  endif()
  add_executable(${name}_test ${B_SOURCES})
  target_link_libraries(${name}_test PRIVATE ${B_LIBS} varnek_json GTest::gmock GTest::gtest_main)
  list(LENGTH B_DPI anzahl)
  foreach(dpi IN LISTS B_DPI)
    set(test ${name})
    if(anzahl GREATER 1)
      set(test ${name}_${dpi})
    endif()
    add_test(NAME ${test}
             COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/ui/hosts/windows/bildschirmtest/treiber.py --dpi ${dpi}
                     ${PROJECT_SOURCE_DIR}/cmake/wine-lauf $<TARGET_FILE:${name}_test>
                     ${CMAKE_CURRENT_BINARY_DIR}/uebergabe-${test})
    varnek_bildschirmsperre(sperre ${dpi})
    set_tests_properties(${test} PROPERTIES TIMEOUT 420 RESOURCE_LOCK ${sperre} ENVIRONMENT "VARNEK_UI_GPU=aus")
  endforeach()
endfunction()
