#pragma once
// The clipboard of text that copying fills and pasting reads: the system's once the host hands it over, until then
// one that each world keeps for itself.

#include <memory>
#include <string>

namespace dusk {

/// Main thread only.
class Clipboard {
 public:
  /// What the host puts in place of the worlds' own clipboards.
  class System {
   public:
    virtual ~System() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
  };

  static std::string Text();
  static void SetText(const std::string& text);
  /// None goes back to the clipboard of the current world, which starts empty.
  static void UseSystem(std::unique_ptr<System> system);
};

}  // namespace dusk
