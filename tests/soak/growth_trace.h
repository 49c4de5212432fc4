#pragma once
// Finds where the memory that a pass keeps comes from: it notes every block allocated while it records and not freed
// since, and names the places that allocated most of them. Only under AddressSanitizer, which keeps the stack of every
// allocation; elsewhere it records nothing.

#include <string>

namespace dusk::soak {

class GrowthTrace {
 public:
  /// True where there is a stack to name for each block.
  static bool IsAvailable();

  /// Forgets what it has noted, and notes from now on.
  static void Start();
  /// Stops noting, and gives the `most` places that allocated the most bytes of what is still held, with their stacks.
  static std::string Stop(int most = 6);
};

}  // namespace dusk::soak
