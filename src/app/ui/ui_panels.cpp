/*
 * Fills panels and texts from fixed values or from what script functions return. For the panels
 * `Start` is the one entry: it runs the subclass's `UpdatePanel` and then passes the component to
 * the scripts. The other components set themselves up in `Awake`, except for the typing effect,
 * which runs as a routine on request.
 */
#include "app/ui/ui_panels.h"

#include "app/audio/audio_api.h"
#include "app/base/map_camera.h"
#include "app/look/render_util.h"
#include "app/lua/lua_system.h"
#include "engine/core/text.h"
#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk::app {
namespace {

/// Absent when there are no scripts, or they have no such function.
Function ScriptGlobal(const std::string& name) { return FunctionIn(FindScriptTable(""), name); }

std::string TextOf(const Value& result) { return result.IsNil() ? "" : ToText(result); }

/// Nothing when it has to be looked up and the scripts have no "_L".
std::optional<std::string> Localised(const std::string& content, const std::string& key) {
  // Written text wins over `key`. With both empty the result is an empty text rather than nothing,
  // so the caller clears its field and logs no error.
  if (!content.empty() || key.empty()) return content;
  const Function localise = ScriptGlobal("_L");
  return localise ? std::optional(TextOf(localise(key))) : std::nullopt;
}

void LogMissingGlobal(const Component& asker, std::string_view name) {
  LogError(Format("\"{0}\" needs the script function \"{1}\"", asker.Name(), name));
}

}  // namespace

void PanelBase::Start() {
  UpdatePanel();
  if (const Ref<ComponentWidget> ui = Ui()) ScriptGlobal("injectListRender")(ui);
}

void PanelText::UpdatePanel() {
  const std::optional<std::string> text = Localised(content, key);
  if (!text) return LogMissingGlobal(*this, "_L");
  if (const Ref<TextWidget> field = Child<TextWidget>()) field->SetText(*text);
  if (const Ref<InputWidget> field = Child<InputWidget>()) field->SetText(*text);
}

void PanelUrl::UpdatePanel() {
  const Function address_of = ScriptGlobal(lua_func);
  if (!address_of) return LogMissingGlobal(*this, lua_func);
  // The script runs even when no loader is found afterwards, and a nil answer gives an empty
  // address.
  const std::string url = TextOf(address_of(arg));
  if (const Ref<LoaderWidget> loader = Child<LoaderWidget>()) loader->SetUrl(url);
}

void PanelController::UpdatePanel() {
  // Posted before the lookup, so the sound does not depend on the controller being found.
  if (controller == "result" && page == "vic") PostAudio(GameEvent("CityFightWin"));
  if (controller == "result" && page == "def") PostAudio(GameEvent("StoryChoiceBtn"));
  const Ref<ComponentWidget> target = path.empty() ? Ui() : Child<ComponentWidget>();
  const Ref<WidgetController> found = target ? target->GetController(controller) : nullptr;
  if (!found) return LogError(Format("\"{0}\" finds no controller \"{1}\" at \"{2}\"", Name(), controller, path));
  found->SetSelectedPage(page);
}

void PanelRenderLayer::UpdatePanel() {
  Ui();  // Its canvas is one of the renderers.
  Render::SetSortingLayer(GetSceneObject(), path);
}

void PanelCamera::Awake() {
  // A target that was set earlier is kept.
  if (!ui_billboard || ui_billboard->FaceTarget()) return;
  const Ref<Camera> camera = MapCamera::Get() ? MapCamera::Get() : Camera::Main();
  if (camera) ui_billboard->SetFaceTarget(camera->GetTransform());
}

void PanelTypeEffect::StartType(TextWidget& text_field, float gap) {
  // The former routine has to stop first, or its end would clear `is_typing` while the new text is
  // still being printed.
  StopAllRoutines();
  typing_effect_ = New<Typewriter>(text_field);
  typing_effect_->Start();
  // On an inactive object nothing would ever uncover the text.
  if (!StartRoutine(Type(typing_effect_, gap))) Finish();
}

void PanelTypeEffect::Finish() {
  if (typing_effect_) typing_effect_->Cancel();
  is_typing = false;
}

// Takes the effect by value, so the coroutine's frame holds its own reference across the yields.
Routine PanelTypeEffect::Type(Ref<Typewriter> effect, float gap) {
  is_typing = true;
  co_yield effect->Print(gap);
  is_typing = false;
}

void EngineUiText::Awake() {
  const std::vector<Ref<TextLabel>> labels = GetComponents<TextLabel>();
  if (labels.empty()) return;
  const Ref<WidgetFont> registered = font.empty() ? nullptr : WidgetFonts::Get(font);
  const std::optional<std::string> text = Localised(content, key);
  for (const Ref<TextLabel>& label : labels) {
    // A font that is not registered, or not dynamic, leaves the label with the one it has.
    if (registered && registered->IsDynamic()) label->font = registered->GetFont();
    // Without "_L" the label is emptied, whereas `PanelText` leaves its field alone and logs.
    label->SetText(text.value_or(""));
  }
}

void HotFixProgressView::Awake() {
  // A missing child, or one without the component, leaves the member null, and scripts get that
  // null from the getter.
  if (const Ref<Transform> child = GetTransform().Find("Slider")) slider_ = child->GetComponent<UiSlider>();
  if (const Ref<Transform> child = GetTransform().Find("Text")) text_ = child->GetComponent<UiText>();
}

}  // namespace dusk::app
