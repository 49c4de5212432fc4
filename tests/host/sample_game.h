#pragma once
// The real application on the sample package, on virtual clocks and with a throw-away data folder.

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "host/application.h"

namespace dusk {

class SampleGame {
 public:
  SampleGame() { AwaitStart(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(1.0f / 60);
      application_.RunFrame(1.0f / 60);
    }
  }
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
