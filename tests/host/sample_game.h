#pragma once
// The real application on the sample package, on virtual clocks and with a throw-away data folder.

#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "host/application.h"

namespace dusk {

class SampleGame {
 public:
  SampleGame() { AwaitStart(); }

  void Frames(int count, float seconds = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(seconds);
      application_.RunFrame(seconds);
    }
  }
  bool HasStarted() const { return application_.HasStarted(); }
  void AwaitStart() {
    for (const Stopwatch watch; !application_.HasStarted(); Frames(1)) {
      if (watch.Seconds() > 60) throw std::runtime_error("the entry script was never run");
    }
  }

 private:
  TemporaryFolder data_;
  VirtualClock clock_;
  Application application_{{.data_folder = data_.Path(), .package_folder = DUSK_SAMPLE_PACKAGE, .repeatable = true}};
};

}  // namespace dusk
