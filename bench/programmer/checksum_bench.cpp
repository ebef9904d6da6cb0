// The checksum library's PELTOChecksum of a ".rob" beside a sparse 200 MB
// ".rom" whose first line is padded to 5,000 characters: the ".rob" takes only
// the width from that line, so the ".rom"'s size must not count (target: well
// under a second, in fact well under a millisecond).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/library.h"
#include "platform/tempfiles.h"

namespace {

using ChecksumFn = int (*)(int, const char*, char*);

void BM_RobChecksumBesideAHugeRom(benchmark::State& state) {
  const std::string folder = platform::MakeTempFolder("tavix-bench-checksum-") + "/";
  const std::string pad(5000, ' ');
  std::ofstream(folder + "big.rom", std::ios::binary) << "WIDTH=22" << pad << "\n2A\n3FFF00\n";
  const bool sparse = truncate((folder + "big.rom").c_str(), off_t{200} << 20) == 0;
  std::ofstream(folder + "big.rob", std::ios::binary) << std::string("\xFF\xFF\xD5\xC0\x00\xFF", 6);
  const platform::LibraryHandle library = platform::LoadLibrary("STD73XX.DLL", TAVIX_DIST_DIR);
  void* entry = library ? platform::GetProcAddress(library, "PELTOChecksum") : nullptr;
  const auto checksum = reinterpret_cast<ChecksumFn>(entry);
  char text[257] = {};
  for (auto _ : state) {
    if (!sparse || checksum == nullptr) {
      state.SkipWithError("no sparse .rom or no STD73XX");
      break;
    }
    if (checksum(8192, (folder + "big.rob").c_str(), text) != 2) {
      state.SkipWithError("no checksum of the .rob");
      break;
    }
  }
  if (library) platform::FreeLibrary(library);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_RobChecksumBesideAHugeRom)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
