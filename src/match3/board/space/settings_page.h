#pragma once
// The composed page of the settings, which also offers to restart or close an open level.

#include "kit/pages/composed/composed_page.h"
#include "kit/runtime/content/ui_refresh.h"

namespace dusk::match3 {

class SettingsPage final : public kit::ComposedPages::Page, public kit::IUIRefresh {
 public:
  /// Those of its texts, for the translators.
  static std::vector<std::string> GetKeys();

  bool Visible() const override { return visible; }
  void Refresh() override { Page::Refresh(); }

 private:
  void Building() override;
};

}  // namespace dusk::match3
