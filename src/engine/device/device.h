#pragma once
// Facts about the device, and the facilities that only a phone has.

#include <string>

#include "engine/core/callback.h"
#include "engine/core/maths/math.h"
#include "engine/scene/component.h"

namespace dusk {

enum class Reachability { None, CarrierNetwork, LocalNetwork };

/// In bytes.
struct MemoryUse {
  /// Of the whole process: its address space, and what of that is in memory.
  int64_t reserved = 0;
  int64_t resident = 0;
  /// Of the allocator: what it has from the system, and what it has handed out.
  int64_t heap_reserved = 0;
  int64_t heap_used = 0;
};

/// What the hardware offers, for grading the device. A figure that cannot be read is 0.
struct Hardware {
  int processor_count = 0;
  /// The fastest a processor runs.
  int processor_frequency_mhz = 0;
  int system_memory_mb = 0;
  /// As the system names the processor.
  std::string processor_type;
};

/// This base class is the desktop. A phone build, or a test, replaces it.
class Device {
 public:
  /// Gets the path of the picture; an empty one when the player chose none.
  using OnPicture = Callback<void(const std::string& path)>;

  static Device& Current();
  static void Replace(std::unique_ptr<Device> device);
  virtual ~Device() = default;

  /// Its name in English, such as "German" or "ChineseSimplified"; "Unknown" for one that is not listed.
  virtual std::string Language() const;
  virtual Reachability Network() const;
  /// The part of the screen that no notch covers, in pixels.
  virtual Rect SafeArea() const;
  virtual MemoryUse Memory() const;
  virtual Hardware ReadHardware() const;
  /// Whether it runs Android or iOS.
  virtual bool IsMobile() const { return false; }
  /// Pixels to an inch of the screen; 0 when that is not known.
  virtual float Dpi() const { return 0; }

  /// Both say whether permission was granted, and only then call back. The desktop grants none.
  virtual bool PickPicture(const std::string& /*title*/, const std::string& /*mime_type*/, OnPicture /*picked*/) {
    return false;
  }
  virtual bool TakePhoto(int /*max_size*/, OnPicture /*taken*/) { return false; }
};

/// A place for the phone's web view. The desktop has none to show in it.
class WebView final : public Component {
 public:
  Rect frame;
};

void RegisterDeviceTypes(TypeRegistry& types);

}  // namespace dusk
