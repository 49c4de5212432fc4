#pragma once
// The user-interface service: it loads the toolkit's packages and fonts, counts the users of each package, and ties
// the toolkit to the scripts.

#include <optional>

#include "engine/container/framework.h"
#include "engine/core/ordered_map.h"

namespace dusk {
class AssetHandle;
class ComponentWidget;
class GraphWidget;
}  // namespace dusk

namespace dusk::app {

class IUserInterfaceSystem {
 public:
  using ComponentCallback = Callback<void(ComponentWidget&)>;
  virtual ~IUserInterfaceSystem() = default;

  /// Adds packages that `UnloadUnusedAssets` never removes.
  virtual void InitStablePackageList(const std::vector<std::string>& stable_packages) = 0;

  /// From "Fonts/" + `asset_name`: a font file or a `FontPreset`.
  virtual void RegisterFont(const std::string& asset_name, const std::string& font_name, const std::string& alias,
                            bool is_default) = 0;
  virtual void UnregisterFont(const std::string& font_name) = 0;
  virtual void ClearFonts() = 0;

  /// Shows a scene object in a graph. One that it showed before is destroyed.
  virtual void LoadGameObjectToUI(GraphWidget& graph, SceneObject& go) = 0;

  /// Adds the package and counts one more user of it. When the component cannot be made that is logged, the user is
  /// not counted and the callback is not called.
  virtual void LoadCom(const std::string& ui_name, const std::string& com_name, ComponentCallback call_back,
                       bool is_async) = 0;
  /// Always at once, to `UserInterfaceSystemOption::LoadComponent`.
  virtual void LoadComponent(const std::string& ui_name, const std::string& com_name, bool is_async) = 0;

  virtual void TryAddPackage(const std::string& ui_name) = 0;
  /// Whatever its count.
  virtual void TryRemovePackage(const std::string& ui_name) = 0;
  /// A count never falls below 0, and that of a stable package never changes.
  virtual void IncRef(const std::string& ui_name, int count) = 0;
  /// Removes the packages whose count is 0. False when there was none.
  virtual bool UnloadUnusedAssets() = 0;
};

struct UserInterfaceSystemOption {
  /// At first it hands the component to the scripts' "OnLoadComponent".
  static IUserInterfaceSystem::ComponentCallback& LoadComponent();
};

class UserInterfaceSystem final : public Service, public IUserInterfaceSystem {
 public:
  static constexpr int kStable = INT32_MIN;

  void Init();
  /// Takes every package, font and screen away.
  void OnDestroy();

  void InitStablePackageList(const std::vector<std::string>& stable_packages) override;
  void RegisterFont(const std::string& asset_name, const std::string& font_name, const std::string& alias,
                    bool is_default) override;
  void UnregisterFont(const std::string& font_name) override;
  void ClearFonts() override;
  void LoadGameObjectToUI(GraphWidget& graph, SceneObject& go) override;
  void LoadCom(const std::string& ui_name, const std::string& com_name, ComponentCallback call_back,
               bool is_async) override;
  void LoadComponent(const std::string& ui_name, const std::string& com_name, bool is_async) override;
  void TryAddPackage(const std::string& ui_name) override;
  void TryRemovePackage(const std::string& ui_name) override;
  void IncRef(const std::string& ui_name, int count) override;
  bool UnloadUnusedAssets() override;

  /// Nothing for a package that has no count.
  std::optional<int> RefCount(const std::string& ui_name) const;

 private:
  Ref<Object> LoadFile(const std::string& ui_name, const std::string& name, const TypeInfo& type);

  std::map<std::string, std::vector<Ref<AssetHandle>>> cached_;
  OrderedMap<std::string, int> ref_count_;
};

class UserInterfaceServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<IUserInterfaceSystem>(); }
};

void RegisterUserInterfaceTypes(TypeRegistry& types);

}  // namespace dusk::app
