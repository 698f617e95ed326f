/*
 * Reports waits for the screen of more than a second on stdout and, if VARNEK_TESTLAEUFE names a
 * file, as a line appended to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu::test {

void MeldeWarten(std::chrono::steady_clock::duration gewartet) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(gewartet).count();
  // The cast to milliseconds truncates, so 1000.9 ms still counts as 1000 and stays silent.
  if (ms <= 1000) return;
  std::string name = "?";
  // Outside a running test there is no test info, and the name stays "?".
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(info->test_suite_name()) + "." + info->name();
  std::printf("Bildschirm erst nach %lld ms wie erwartet: %s\n", static_cast<long long>(ms), name.c_str());
  const char* datei = std::getenv("VARNEK_TESTLAEUFE");
  if (!datei || !*datei) return;
  std::string pfad = datei;
#ifdef _WIN32
  // Under Wine the host's root is drive Z:.
  if (pfad.front() == '/') pfad = "Z:" + pfad;
#endif
  std::ofstream(pfad, std::ios::app) << "wartete " << name << " " << ms << " ms\n";
}

}  // namespace varnek::gpu::test
