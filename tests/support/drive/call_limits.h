#pragma once
// Holds each call of a script that walks the game to a time and a memory limit. Past either, the process ends at once
// and says which call it was on, since a call that hangs or grows without end cannot be interrupted.

#include <string>

namespace dusk {

class CallLimits {
 public:
  static constexpr double kSeconds = 2;
  static constexpr size_t kGrowthBytes = size_t{256} << 20;

  /// From now on `call` has kSeconds of the main thread's processor time and kGrowthBytes more memory than is in use
  /// now. Also names the call in the report of a sanitizer that ends the process.
  static void Start(const std::string& call);
  /// The call has ended well.
  static void Stop();
};

}  // namespace dusk
