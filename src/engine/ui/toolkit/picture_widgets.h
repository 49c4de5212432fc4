#pragma once
// Widgets that show a picture, a shape or a piece of the scene.

#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/toolkit/widget.h"

namespace dusk {

class ImageWidget : public Widget {
 public:
  ImageWidget();
  UiImage& Part() const { return *image_; }

  /// A picture of a package: its address or, in its own package, its name. One that is missing is logged.
  std::string Icon() const override { return source_; }
  void SetIcon(const std::string& source) override;

 private:
  Ref<UiImage> image_;
  std::string source_;
};

/// Shows whatever its address names, fitted into its rectangle: a picture or a component of a package
/// ("ui://Package/item"), or what a subclass makes of any other address.
class LoaderWidget : public Widget {
 public:
  LoaderWidget();
  UiImage& Part() const { return *image_; }

  const std::string& Url() const { return url_; }
  /// Loads, unless both the address and `custom_file_path` are what was loaded last.
  void SetUrl(const std::string& url);
  std::string Icon() const override { return url_; }
  void SetIcon(const std::string& url) override { SetUrl(url); }

  /// What it shows now; empty when that is nothing, or the other kind.
  Ref<Texture> GetTexture() const { return image_->GetTexture(); }
  Ref<Widget> GetComponent() const { return Inner().empty() ? nullptr : Inner().front(); }
  /// Shows it in place of the content, and leaves the address.
  void SetTexture(const Ref<Texture>& texture);

  /// For a subclass to read. Changing it loads nothing.
  std::string custom_file_path;

 protected:
  void LoadContent();
  void LoadFromPackage(const std::string& url);
  virtual void LoadExternal();
  /// Grows with every load. A result that arrives under another number than it started with is out of date.
  uint64_t LoadNumber() const { return load_number_; }

 private:
  void Show(Ref<Sprite> sprite);

  Ref<UiImage> image_;
  std::string url_;
  std::string loaded_file_path_;
  uint64_t load_number_ = 0;
};

/// Carries a scene object, which is drawn at this place of the interface and destroyed with the wrapper.
class WrapperWidget final : public Widget {
 public:
  /// The name of its scene object, which is the parent of the wrapped one.
  static constexpr std::string_view kObjectName = "SceneWrapper";

  /// The object keeps its local pose, in the units of the interface. Throws for an object of the toolkit itself.
  static Ref<WrapperWidget> Wrap(SceneObject& object);
  Ref<SceneObject> Wrapped() const { return wrapped_; }

 private:
  WrapperWidget() = default;

  Weak<SceneObject> wrapped_;
};

/// A shape, or a placeholder for a widget that is made in code.
class GraphWidget final : public Widget {
 public:
  GraphWidget();
  UiShape& Part() const { return *shape_; }

  Ref<Widget> GetContent() const { return Inner().empty() ? nullptr : Inner().front(); }
  /// Shows it instead of the shape, with its pivot on the graph's. The earlier content is removed, not disposed.
  void SetContent(Widget* content);

 private:
  Ref<UiShape> shape_;
};

}  // namespace dusk
