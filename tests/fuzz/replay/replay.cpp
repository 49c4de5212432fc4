// Stands in for libFuzzer: feeds a fuzz target every file of a corpus folder.

#include <cstdint>
#include <filesystem>
#include <iostream>

#include "engine/core/system/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

/// Only for the targets' own mutators to link against: a replay changes nothing.
extern "C" size_t LLVMFuzzerMutate(uint8_t* /*data*/, size_t size, size_t /*max_size*/) { return size; }

int main(int argc, char** argv) try {
  int count = 0;
  for (const auto& file : std::filesystem::directory_iterator(argc > 1 ? argv[1] : "corpus")) {
    const std::optional<std::string> bytes = dusk::ReadFile(file.path());
    if (!bytes) throw std::runtime_error("cannot read " + file.path().string());
    // Named before it runs, so that a crash shows which input it was.
    std::cout << file.path().filename().string() << '\n' << std::flush;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    ++count;
  }
  return count > 0 ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
