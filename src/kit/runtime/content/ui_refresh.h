#pragma once
// The list of all that shows numbers or states, refreshed together.

#include "engine/core/callback.h"
#include "engine/core/object.h"

namespace dusk::kit {

class IUIRefresh {
 public:
  virtual ~IUIRefresh() = default;
  virtual bool Visible() const = 0;
  virtual void Refresh() = 0;
};

/// Holds an item until it is removed or ends. Entities, spaces, behaviours and composed pages join by themselves.
struct UIRefresh {
  /// Adding twice is adding once. During a pass both wait for its end, and an added item is then refreshed.
  static void Add(IUIRefresh& item);
  static void Remove(IUIRefresh& item);
  /// The same for an object that may be no `IUIRefresh`.
  static void Join(Object& object);
  static void Leave(Object& object);

  /// One pass over the visible items, unless muted or inside a pass. An error in one is logged.
  static void Invoke();
  /// In real seconds. Of several requests only the earliest is kept.
  static void InvokeDelayed(float seconds);

  static bool Mute();
  static void SetMute(bool mute);

  /// Starts the routine that serves `InvokeDelayed`.
  static void OnLaunch();
};

class UIRefreshAction final : public Object, public IUIRefresh {
 public:
  explicit UIRefreshAction(Action refresh, Callback<bool()> enabled = {})
      : refresh_(std::move(refresh)), enabled_(std::move(enabled)) {}

  bool Visible() const override { return !enabled_ || enabled_(); }
  void Refresh() override { refresh_(); }

 private:
  Action refresh_;
  Callback<bool()> enabled_;
};

}  // namespace dusk::kit
