/*
 * Puts the toolkit's widgets into the scene: a stage for each world, with a root widget on a
 * canvas of its own, and panels that show one component of a package on a canvas in the world. The
 * stage also turns key strokes, right clicks and resizes into events. Both the root and a panel's
 * widget are made when they are first asked for, through Root and Ui. PrepareGlyphs readies the
 * glyphs of the texts beneath an object, including those of panels not built yet.
 */
#include "engine/ui/toolkit/widget_stage.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/component_search.h"
#include "engine/scene/layers.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/ui/toolkit/widget_package.h"

namespace dusk {
namespace {

constexpr std::string_view kPanelCanvasName = "Panel Canvas";
/// What a text that shows a number may come to show.
constexpr std::u32string_view kNumberCharacters = U"0123456789+-.,%";

/// What a template's texts are: those drawn by a canvas, those in the world and the panels, switched off or not, found
/// in one walk.
std::vector<Object*> TextsUnder(const SceneObject& root) {
  constexpr auto kTexts = [](const Object& object) {
    return dynamic_cast<const UiText*>(&object) || dynamic_cast<const WorldText*>(&object) ||
           dynamic_cast<const WidgetPanel*>(&object);
  };
  return ComponentQuery{.scope = ComponentQuery::Scope::Children, .include_inactive = true, .test = kTexts}.All(root);
}

void PrepareText(TextLabel& text, float pixels_per_unit, std::u32string_view also) {
  const std::u32string shown = ToCodePoints(text.Text());
  // "12%" counts as a number and "x12" does not. An empty text counts too, since all_of holds for
  // no characters, so a label that is still blank gets the digits prepared.
  const bool is_number = std::ranges::all_of(
      shown, [](char32_t code) { return kNumberCharacters.find(code) != std::u32string_view::npos; });
  text.PrepareGlyphs(pixels_per_unit,
                     is_number ? std::u32string(kNumberCharacters) + std::u32string(also) : std::u32string(also));
}

/// Those under a canvas, drawn as that canvas draws them, or all of them at `pixels_per_unit`.
void PrepareInterfaceText(UiText& text, std::optional<float> pixels_per_unit, std::u32string_view also) {
  const Ref<UiCanvas> canvas = text.GetComponentInParent<UiCanvas>(true);
  // Without a given density and without a canvas above it, a text is left out, as nothing tells at
  // what size it would be drawn.
  if (pixels_per_unit || canvas) PrepareText(text, pixels_per_unit ? *pixels_per_unit : canvas->PixelsPerUnit(), also);
}

}  // namespace

void PrepareGlyphs(const SceneObject& root, std::u32string_view also) {
  for (Object* found : TextsUnder(root)) {
    if (auto* text = dynamic_cast<UiText*>(found)) PrepareInterfaceText(*text, std::nullopt, also);
    if (auto* text = dynamic_cast<WorldText*>(found)) PrepareText(*text, WorldText::kSharpness, also);
    if (auto* panel = dynamic_cast<WidgetPanel*>(found)) panel->PrepareGlyphs(also);
  }
}

void WidgetPanel::PrepareGlyphs(std::u32string_view also) {
  // A panel built already has its texts under its own canvas, where they are found with the others.
  if (ui_ || component_name.empty() || !WidgetPackage::Require(package_name) ||
      !WidgetPackage::FindItem(WidgetPackage::GetItemUrl(package_name, component_name))) {
    return;
  }
  const Ref<Widget> made = WidgetPackage::CreateObject(package_name, component_name);
  if (!made) return;
  // The widget is made only to find its texts, and it is disposed of on every way out, even when
  // preparing one of them throws.
  const ScopeExit dispose([&] { made->Dispose(); });
  for (const Ref<UiText>& text : made->GetSceneObject().GetComponentsInChildren<UiText>(true)) {
    // This widget hangs under no panel, so the density of world canvases is given instead of being
    // read from a canvas.
    PrepareInterfaceText(*text, UiCanvas::kWorldPixelsPerUnit, also);
  }
}

WidgetStage::WidgetStage() {
  World& world = World::Current();
  world.on_screen_resized.Add(*this, &WidgetStage::OnResized);
  world.On(World::Phase::Input).Add(*this, &WidgetStage::ReadKeys);
  // Drops the listeners when the world closes, so no handler is called through the stage after
  // that.
  world.on_closing.Add(*this, [this] { EndDispatcher(); });
}

WidgetStage& WidgetStage::Instance() { return WorldLocal<WidgetStage>(); }

ComponentWidget& WidgetStage::Root() {
  WidgetStage& stage = Instance();
  if (HasRoot()) return *stage.root_;
  // The canvas outlives a disposed root and is used again for the next one; only a lost or dying
  // canvas is replaced.
  if (!stage.canvas_ || stage.canvas_->GetSceneObject().IsDying()) {
    const Ref<SceneObject> object = SceneObject::CreateIn(SceneManager::PersistentScene(), "Stage");
    object->SetLayer(Layers::kUI);
    stage.canvas_ = object->AddComponent<UiCanvas>();
    // Called once canvas_ is set, since it passes the stored resolution on only to a canvas that
    // exists.
    SetDesignResolution(stage.design_resolution_);
  }
  const Ref<ComponentWidget> root = New<ComponentWidget>();
  stage.root_ = root;
  root->SetName(std::string(kRootName));
  root->SetPin("fill");
  root->HangUnder(stage.canvas_->GetTransform());
  // Comes last, so that the root is named, pinned and hung under its canvas before it counts as on
  // the stage.
  root->SetOnStage(true);
  return *root;
}

bool WidgetStage::HasRoot() { return Instance().root_ && !Instance().root_->IsDisposed(); }

Vector2 WidgetStage::Size() { return World::Current().ScreenSize(); }

Vector2 WidgetStage::DesignResolution() { return Instance().design_resolution_; }

void WidgetStage::SetDesignResolution(Vector2 resolution) {
  WidgetStage& stage = Instance();
  // Kept even while there is no canvas; Root hands it over when it makes one.
  stage.design_resolution_ = resolution;
  if (stage.canvas_) stage.canvas_->SetDesignResolution(resolution);
}

Camera& WidgetStage::GetCamera() {
  Weak<Camera>& camera = Instance().camera_;
  if (!camera) camera = SceneObject::CreateIn(SceneManager::PersistentScene(), "Stage Camera")->AddComponent<Camera>();
  // Everything from here on is set anew at each call, so the camera follows the screen's size.
  camera->SetEnabled(false);
  camera->orthographic = true;
  // Half the height makes one unit one pixel: a screen 1080 high gives 540. With the camera at the
  // middle of the screen, the world's origin falls on the lower left corner.
  camera->orthographic_size = Size().y / 2;
  camera->culling_mask = 0;
  camera->GetTransform().SetPosition({Size() / 2.0f, -1});
  return *camera;
}

Ref<Widget> WidgetStage::HitTest(Vector2 point) {
  const std::optional<UiCanvas::Hit> hit = UiCanvas::HitAny(FlipScreenPoint(point));
  // The object hit may be a part inside a widget, so the nearest link at or above it tells which
  // widget it belongs to. A hit on a canvas without links gives null.
  const Ref<WidgetLink> link = hit ? hit->object->GetComponentInParent<WidgetLink>() : nullptr;
  return link ? link->GetWidget() : nullptr;
}

void WidgetStage::OnResized() {
  SetDesignResolution(design_resolution_);
  Dispatch("StageResized");
}

void WidgetStage::ReadKeys() {
  const auto keystrokes = Input::Keystrokes();
  // Walked as a copy, so that nothing a handler does can disturb the list on the way.
  for (const Keystroke& stroke : std::vector(keystrokes.begin(), keystrokes.end())) {
    if (!stroke.key.empty() && !stroke.key.starts_with("mouse")) Dispatch("KeyDown", stroke.key);
  }
  if (!Input::KeyWentUp("mouse1")) return;
  const Ref<Widget> widget = HitTest(FlipScreenPoint(Input::PointerPosition()));
  // Over a widget the event rises through its parents; over none, the stage alone hears it.
  widget ? widget->Bubble("RightClick") : Dispatch("RightClick");
}

Ref<ComponentWidget> WidgetPanel::Ui() {
  // The exchange stands last, so building_ is set only when a build really starts. If Build leads
  // back here, the inner call skips it and returns what there is so far. A build that failed
  // leaves ui_ empty and is tried again at the next call.
  if (!ui_ && !IsEnded() && !component_name.empty() && !std::exchange(building_, true)) {
    Guarded([this] { Build(); });
    building_ = false;
  }
  return ui_.Live();
}

void WidgetPanel::SetSortingOrder(int order) {
  sorting_order_ = order;
  if (canvas_) canvas_->SetSortingOrder(order);
}

void WidgetPanel::OnEnable() {
  // Asked for first, because this may run Build, which makes the canvas that the next line
  // switches on.
  const Ref<ComponentWidget> ui = Ui();
  if (canvas_) canvas_->SetEnabled(true);
  if (ui) ui->SetOnStage(IsActiveAndEnabled());
}

void WidgetPanel::OnDisable() {
  if (canvas_) canvas_->SetEnabled(false);
  // Reads ui_ and not Ui(), so that switching a panel off never builds it.
  if (ui_) ui_->SetOnStage(false);
}

void WidgetPanel::OnDestroy() {
  if (canvas_) canvas_->GetSceneObject().DestroyImmediate();
}

void WidgetPanel::Build() {
  WidgetPackage::Require(package_name);
  // A clone brings along lifeless copies of its original's widgets.
  if (const Ref<Transform> old = GetTransform().Find(kPanelCanvasName)) old->GetSceneObject().DestroyImmediate();
  const Ref<Widget> widget = WidgetPackage::CreateObject(package_name, component_name);
  ui_ = widget.As<ComponentWidget>();
  // An item that is a picture makes a widget that is no component. It is disposed of at once, and
  // the panel stays empty.
  if (!ui_) return widget ? widget->Dispose() : void();

  const Ref<SceneObject> object = SceneObject::Create(std::string(kPanelCanvasName), GetTransform());
  object->SetLayer(GetSceneObject().Layer());
  // At 100 pixels per unit the canvas is scaled by 0.01. Zero and negative values are held at
  // 0.001, which avoids dividing by zero.
  object->GetTransform().SetLocalScale(Vector3(1 / std::max(pixels_per_unit, 0.001f)));
  UiRect::Of(*object).SetSize(ui_->Size());
  canvas_ = object->AddComponent<UiCanvas>(UiCanvas::Space::World);
  canvas_->SetSortingOrder(sorting_order_);
  // Ui may be asked for while the panel is switched off, so the canvas and the widget take the
  // panel's present state instead of starting out shown.
  canvas_->SetEnabled(IsActiveAndEnabled());
  ui_->HangUnder(object->GetTransform());
  ui_->SetOnStage(IsActiveAndEnabled());
}

}  // namespace dusk
