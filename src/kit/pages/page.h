#pragma once
// Stored screen layouts: which panels a page shows and hides, and what else happens when it opens.

#include "kit/base/storage/storage.h"
#include "kit/pages/ui_panel.h"

namespace dusk::kit {

class PageExtension : public Object, public ISerializable {
 public:
  virtual void OnShow() {}
  void Serialize(Writer&) const override {}
  void Deserialize(const Reader&) override {}

 protected:
  PageExtension() = default;
};

/// An item of the storage "Pages". Look-ups answer with an empty reference when nothing fits.
class Page final : public Object, public ISerializable, public ISerializableID, public IStorageElementExtraData {
 public:
  struct PanelInfo {
    enum class Mode { Disable = 0, Enable = 1, Ignore = 2 };

    Ref<UIPanel> Panel() const;
    void Serialize(Writer& writer) const;
    void Deserialize(const Reader& reader);

    int link_id = 0;
    Mode mode = Mode::Enable;
  };

  static Storage<Page>& GetStorage();
  static Ref<Page> GetDefault() { return GetStorage().GetDefault(); }
  static Ref<Page> Get(std::string_view id) { return GetStorage().GetItemByID(id); }
  static Ref<Page> GetWithTag(std::string_view tag);
  /// The default page while the history is empty.
  static Ref<Page> GetCurrent();
  /// A linked panel, by the name of its object.
  static Ref<UIPanel> GetPanel(std::string_view name);

  /// Also true until the panels have been linked.
  static bool IsAnimating();
  static bool IsInitialized();
  static Routine WaitAnimation();
  static void Back();
  /// Raised after a page has set its panels; never in game mode.
  static Event<Page&>& OnShow();

  // The launch steps.

  /// Switches to game mode.
  static void OnLaunchInit();
  /// Links the panels anew, the first of each link ID, and forgets what was shown.
  static void OnLaunchGame();
  /// Initialises, and shows the default page.
  static void OnLaunch();
  /// Links the panels once. Throws when two have one link ID.
  static void Initialize();

  /// In game mode this only shows the panel that is named like the page. Otherwise it sets every panel, or is queued
  /// while any of them animates.
  void Show(bool immediate = false);
  /// Waits for the animations before and after showing.
  Routine ShowAndWait();
  bool HasTag(std::string_view tag) const;

  const std::string& ID() const override { return id_; }
  void SetID(std::string id) override { id_ = std::move(id); }
  StorageElementFlags GetStorageElementFlags() const override { return flags_; }
  void SetStorageElementFlags(StorageElementFlags flags) override { flags_ = flags; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// For the panels that it does not list.
  PanelInfo::Mode default_mode = PanelInfo::Mode::Disable;
  std::vector<PanelInfo> panels;
  std::vector<Ref<PageExtension>> extensions;

 private:
  void SetPanels(bool immediate) const;

  std::string id_;
  StorageElementFlags flags_{};
};

void RegisterKitPageTypes(TypeRegistry& types);

}  // namespace dusk::kit
