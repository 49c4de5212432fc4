/*
 * Puts sprites, package components, scene objects and shapes into the widget tree. Images and
 * loaders resolve an address to a package item and hand its sprite to their image component; a
 * loader builds an item without a sprite as a child widget instead. Wrappers and graphs take in an
 * object or a widget that was made elsewhere.
 */
#include "engine/ui/toolkit/picture_widgets.h"

#include "engine/core/text.h"
#include "engine/ui/toolkit/widget_package.h"

namespace dusk {

ImageWidget::ImageWidget() : image_(GetSceneObject().AddComponent<UiImage>()) {}

void ImageWidget::SetIcon(const std::string& source) {
  source_ = source;
  // An empty source clears the picture without logging an error.
  const WidgetPackage::Item* item = source.empty() ? nullptr : WidgetPackage::Resolve(source, PackageName());
  image_->sprite = item ? item->sprite : nullptr;
  if (!source.empty() && !image_->sprite) LogError(Format("There is no picture \"{0}\" for \"{1}\"", source, Name()));
}

LoaderWidget::LoaderWidget() : image_(GetSceneObject().AddComponent<UiImage>()) {
  image_->preserve_aspect = true;
  Show({});
}

void LoaderWidget::SetUrl(const std::string& url) {
  if (url == url_ && custom_file_path == loaded_file_path_) return;
  url_ = url;
  LoadContent();
}

// As the address stays, a later SetUrl with the same address and file path returns early and
// leaves this texture in place.
void LoaderWidget::SetTexture(const Ref<Texture>& texture) { Show(texture ? New<Sprite>(texture) : nullptr); }

void LoaderWidget::LoadContent() {
  loaded_file_path_ = custom_file_path;
  const uint64_t number = ++load_number_;
  Show({});
  // Show disposes the old component, and code that this runs may set another address or dispose
  // the loader. If load 4 sets off load 5 in there, `number` is 4 and `load_number_` is 5, so the
  // outer load stops and leaves the newer result alone.
  if (url_.empty() || IsDisposed() || number != load_number_) return;
  url_.starts_with(WidgetPackage::kScheme) ? LoadFromPackage(url_) : LoadExternal();
}

void LoaderWidget::LoadFromPackage(const std::string& url) {
  const WidgetPackage::Item* item = WidgetPackage::FindItem(url);
  if (!item) return LogWarning(Format("There is nothing at \"{0}\" for \"{1}\" to load", url, Name()));
  Show(item->sprite);
  // An item with a sprite is finished as a picture; one without is built as a widget.
  const Ref<Widget> component = image_->sprite ? nullptr : WidgetPackage::CreateObjectFromUrl(url);
  if (!component) return;
  component->SetPin("fill");
  // GetComponent reads the front of the children, so it goes in at 0.
  Adopt(*component, 0);
}

void LoaderWidget::LoadExternal() { LogWarning(Format("\"{0}\" is no address in a package", url_)); }

void LoaderWidget::Show(Ref<Sprite> sprite) {
  // Read before the next line moves the sprite away.
  image_->SetEnabled(!sprite.IsEmpty());
  image_->sprite = std::move(sprite);
  if (const Ref<Widget> component = GetComponent()) component->Dispose();
}

namespace {

/// The wrapper that carries the object now, if any.
Ref<WrapperWidget> WrapperOf(const SceneObject& object) {
  const Ref<Transform> parent = object.GetTransform().Parent();
  const Ref<WidgetLink> link = parent ? parent->GetComponent<WidgetLink>() : nullptr;
  const Ref<WrapperWidget> wrapper = link ? link->GetWidget().As<WrapperWidget>() : nullptr;
  // Lying under a wrapper is not enough: the wrapper must still name this very object as the one
  // it holds.
  return wrapper && wrapper->Wrapped().Get() == &object ? wrapper : nullptr;
}

}  // namespace

Ref<WrapperWidget> WrapperWidget::Wrap(SceneObject& object) {
  if (object.GetComponent<WidgetLink>() || object.GetComponent<UiCanvas>()) {
    throw BadValue::Must("object", "be no part of an interface yet", Format("\"{0}\", which is", object.Name()));
  }
  // An object is carried by one wrapper: wrapped again, it moves to the new one, and the earlier one, which no longer
  // holds it, carries nothing and leaves it alone when it is disposed.
  if (const Ref<WrapperWidget> earlier = WrapperOf(object)) earlier->wrapped_ = nullptr;
  const Ref<WrapperWidget> wrapper = new WrapperWidget();
  wrapper->SetName(std::string(kObjectName));
  wrapper->SetSize({});
  wrapper->GetSceneObject().AddComponent<UiSceneContent>();
  wrapper->wrapped_ = object;
  object.GetTransform().SetParent(wrapper->GetTransform(), false);
  return wrapper;
}

GraphWidget::GraphWidget() : shape_(GetSceneObject().AddComponent<UiShape>()) {}

void GraphWidget::SetContent(Widget* content) {
  if (const Ref<Widget> old = GetContent()) old->RemoveFromParent();
  if (!content) return;
  shape_->kind = ShapeKind::None;
  Adopt(*content, 0);
  // Puts pivot on pivot. A graph of 200 by 100 and a content of 50 by 50, both with their pivots
  // in the middle, give (100, 50) - (25, 25) = (75, 25).
  content->SetPosition(Size() * Pivot() - content->Size() * content->Pivot());
  // Both anchors meet in one point, the graph's pivot, so resizing the graph moves the content
  // along but does not stretch it.
  content->GetRect().Reanchor(GetRect().Pivot(), GetRect().Pivot());
}

}  // namespace dusk
