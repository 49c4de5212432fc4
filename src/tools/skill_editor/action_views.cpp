/*
 * Edits one skill action through a row of controls per field, writing each accepted input straight
 * into the action's model. `Bind` drives the sequence: what an earlier binding left is removed,
 * the common rows are copied in, then the derived editor's `ShowModel` fills the controls and its
 * `BindControl` attaches the handlers. A change runs from a control through an input rule into the
 * field and, where asked, back through `ShowModel`, which refills the controls silently. The
 * shared state is `ActionBaseModel`: editors cast it to their own model type and do nothing when
 * the cast gives none, so `AddActionView` must pair types and editors correctly.
 */
#include "tools/skill_editor/action_views.h"

#include <charconv>
#include <utility>

#include "app/base/logger.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "tools/skill_editor/ui_sk_main.h"

namespace dusk::tools {
namespace {

using app::TessalLogger;

constexpr std::string_view kEmpty = "输入不能为空";

// The whole text has to be one decimal `int32_t`. "-12" gives -12, but "12a" stops at the "a",
// short of the end, and is refused. `from_chars` skips no spaces and takes no plus sign, so " 7"
// and "+7" are refused too, as is "2147483648", which is out of range.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void LogNotInteger(std::string_view text) { TessalLogger::LogError("Not an integer: '" + std::string(text) + "'"); }

// Keeps the order of `Configs`, so option n is the label of entry n. Callers pass an enumerator's
// number as the drop-down position and `BindChoice` casts the position back, so a label names the
// right choice only while the list order follows the enumerators' numbers.
template <class List>
std::vector<std::string> Labels(const List& list) {
  std::vector<std::string> labels;
  for (const auto& item : list.Configs) labels.push_back(item.ShowInEditor);
  return labels;
}

// Looked up anew at each use instead of being kept. It can be null, so callers test it before they
// read the config lists.
SkillEditor* Editor() { return SkillEditor::Instance().Live(); }

/// The main screen's control of that name, copied as the first child of `item`.
Ref<SceneObject> CopyFirst(UISKMain& main, std::string_view name, SceneObject& item, std::string_view rename = {}) {
  const Ref<SceneObject> original = main.LoadObject(name);
  if (!original) return {};
  const Ref<SceneObject> copy = CopyTemplate(*original, Ref<Transform>(&item.GetTransform()));
  // Index 0 pushes earlier copies down, so rows copied one after another end up in reverse order
  // of the calls.
  copy->GetTransform().SetSiblingIndex(0);
  if (!rename.empty()) copy->SetName(std::string(rename));
  return copy;
}

/// `accept`, heard only while the editor holds the action that it was bound for. It keeps that action alive, since
/// it may write into the action's fields; after a script sets another action it writes into neither until the
/// editor is bound again.
template <class... Args>
std::function<void(Args...)> WhileBound(const UIActionViewBase& view, std::function<void(Args...)> accept) {
  // `bound` is a second reference to the action, held by the handler itself: field references
  // inside `accept` stay valid even when the view has moved on to another action. The view is
  // captured by plain reference and so has to outlive the handler.
  return [&view, bound = view.ActionBaseModel, accept = std::move(accept)](Args... args) {
    if (view.ActionBaseModel == bound) accept(args...);
  };
}

}  // namespace

void UIActionViewBase::Bind(const Ref<tools::ActionBaseModel>& action) {
  // A binding before this one leaves neither its handlers, which write into its own action, nor its rows.
  Unbind();
  // The list is emptied before the loop runs, so `AddStartAndDuration` starts collecting from
  // nothing. The entries are weak: a row that has already gone is skipped. The rest are destroyed
  // at once, before copies with the same names are put in.
  for (const Weak<SceneObject>& row : std::exchange(common_rows_, {})) {
    if (const Ref<SceneObject> live = row) live->DestroyImmediate();
  }
  // Has to be set before the steps below: `ShowModel` and `BindControl` read it, and `WhileBound`
  // remembers it as the action that the new handlers belong to.
  ActionBaseModel = action;
  AddStartAndDuration();
  GetSceneObject().SetActive(true);
  // Runs once the common rows are in the item and before `ShowModel` and `BindControl` look up
  // controls by name.
  LoadControlMap();
  ShowModel();
  BindControl();
}

// Without a live main screen there are no templates to copy, and the item gets no common rows.
void UIActionViewBase::AddStartAndDuration() {
  UISKMain* main = UISKMain::Instance().Live();
  if (!main) return;
  // Since each copy goes to the front, the item ends up with the copy button first, then delete,
  // start and duration, followed by its own children. The two buttons get new names because
  // `BindCommonControl` looks them up as `@DeleteBtnGo` and `@CopyBtnGo`; an empty second name
  // leaves the copy's name alone.
  const std::pair<std::string_view, std::string_view> rows[] = {{"@AcionItemTemp_Duration", ""},
                                                                {"@AcionItemTemp_Start", ""},
                                                                {"@AcionItemTemp_DeleteBtn", "@DeleteBtnGo"},
                                                                {"@AcionItemTemp_CopyBtn", "@CopyBtnGo"}};
  for (const auto& [name, rename] : rows) {
    if (const Ref<SceneObject> copy = CopyFirst(*main, name, GetSceneObject(), rename)) common_rows_.emplace_back(copy);
  }
}

// Derived `ShowModel` overrides call this before filling their own rows.
void UIActionViewBase::ShowCommonModel() {
  if (!ActionBaseModel) return;
  ShowInput("@StartTimeInput", ActionBaseModel->StartTime());
  ShowInput("@DurationInput", ActionBaseModel->Duration());
}

// Derived `BindControl` overrides call this before binding their own rows. Start and duration go
// through the model's setters, unlike the other fields, which are written by reference.
void UIActionViewBase::BindCommonControl() {
  if (!ActionBaseModel) return;
  // The handler reads `ActionBaseModel` when it is called, not when it is bound. `OnInput` wraps
  // it in `WhileBound`, so by then it is still the action of this binding.
  OnInput("@StartTimeInput", [this](const std::string& text) {
    const auto value = ParseInt(text);
    // A refused text stays in the input because nothing is refreshed, while the action keeps its
    // last good value: after "30" is changed to "30x", the start time is still 30.
    if (!value) return TessalLogger::LogError("开始时间请输入int类型的");
    ActionBaseModel->SetStartTime(*value);
    // A virtual call, so the derived editor refreshes all its rows, not just this one.
    ShowModel();
  });
  OnInput("@DurationInput", [this](const std::string& text) {
    const auto value = ParseInt(text);
    if (!value) return LogNotInteger(text);
    ActionBaseModel->SetDuration(*value);
    ShowModel();
  });
  // Clicks do not pass through `WhileBound`: both buttons act on the action that the view holds at
  // the moment of the click.
  ListenClick(LoadObject("@DeleteBtnGo"), [this] {
    if (UISKMain* main = UISKMain::Instance().Live()) main->RemoveAction(ActionBaseModel);
  });
  ListenClick(LoadObject("@CopyBtnGo"), [this] {
    // An empty result ends the click with nothing added. Otherwise start and duration are set
    // again on the copy, so they equal the original's whatever the deep copy did with them.
    const Ref<tools::ActionBaseModel> copied = SkillEditor::DeepCopyAction(*ActionBaseModel);
    if (!copied) return;
    copied->SetStartTime(ActionBaseModel->StartTime());
    copied->SetDuration(ActionBaseModel->Duration());
    if (UISKMain* main = UISKMain::Instance().Live()) main->CopyActionModel(copied);
  });
}

// A missing control is skipped, so an item need not have every row. Setting the text silently
// matters because handlers call `ShowModel`: a change event raised here would run the handler
// again from inside its own refresh.
void UIActionViewBase::ShowInput(std::string_view name, const std::string& text) {
  if (const Ref<UiInputField> input = LoadControl<UiInputField>(name)) input->SetTextWithoutNotify(text);
}

void UIActionViewBase::ShowToggle(std::string_view name, bool on) {
  if (const Ref<UiToggle> toggle = LoadControl<UiToggle>(name)) toggle->SetIsOnSilently(on);
}

void UIActionViewBase::ShowDropdown(std::string_view name, const std::vector<std::string>& labels, int value) {
  const Ref<UiDropdown> dropdown = LoadControl<UiDropdown>(name);
  if (!dropdown) return;
  dropdown->ClearOptions();
  // The options go in before the value is set, since the value is a position among them.
  dropdown->AddOptions(labels);
  dropdown->SetValueWithoutNotify(value);
}

// The input rules below and the start and duration handlers attach through here, which is what
// gives them the `WhileBound` check. `OnToggle` and `OnDropdown` do the same for their controls.
void UIActionViewBase::OnInput(std::string_view name, std::function<void(const std::string&)> accept) {
  if (const Ref<UiInputField> input = LoadControl<UiInputField>(name))
    Listen(*input, input->on_value_changed, WhileBound(*this, std::move(accept)));
}

void UIActionViewBase::OnToggle(std::string_view name, std::function<void(bool)> accept) {
  if (const Ref<UiToggle> toggle = LoadControl<UiToggle>(name))
    Listen(*toggle, toggle->on_value_changed, WhileBound(*this, std::move(accept)));
}

void UIActionViewBase::OnDropdown(std::string_view name, std::function<void(int)> accept) {
  if (const Ref<UiDropdown> dropdown = LoadControl<UiDropdown>(name))
    Listen(*dropdown, dropdown->on_value_changed, WhileBound(*this, std::move(accept)));
}

// Accepts any text, the empty one included. `field` has to belong to the action being bound,
// because that is the object which `WhileBound` keeps alive for the reference.
void UIActionViewBase::BindText(std::string_view name, std::string& field, bool refresh) {
  OnInput(name, [this, &field, refresh](const std::string& text) {
    field = text;
    if (refresh) ShowModel();
  });
}

// Only the empty text is refused, and the field then keeps the text before it: if an input goes
// from "run" to "r" and then to empty, the action is left with "r".
void UIActionViewBase::BindName(std::string_view name, std::string& field, bool refresh) {
  OnInput(name, [this, &field, refresh](const std::string& text) {
    if (text.empty()) return TessalLogger::LogError(kEmpty);
    field = text;
    if (refresh) ShowModel();
  });
}

// `check_empty` chooses the message, not the outcome. With false, an empty text reaches
// `ParseInt`, which refuses it as well, and it is logged as not an integer.
void UIActionViewBase::BindNumber(std::string_view name, int32_t& field, bool check_empty, bool refresh) {
  OnInput(name, [this, &field, check_empty, refresh](const std::string& text) {
    if (check_empty && text.empty()) return TessalLogger::LogError(kEmpty);
    const auto value = ParseInt(text);
    if (!value) return LogNotInteger(text);
    field = *value;
    if (refresh) ShowModel();
  });
}

void UIActionViewBase::BindInteger(std::string_view name, int32_t& field, std::string_view message, bool refresh) {
  // The message is copied into a string because the handler outlives this call, and a captured
  // view could be left pointing at freed text. An empty message selects the general log line.
  OnInput(name, [this, &field, message = std::string(message), refresh](const std::string& text) {
    const auto value = ParseInt(text);
    if (!value) return message.empty() ? LogNotInteger(text) : TessalLogger::LogError(message);
    field = *value;
    if (refresh) ShowModel();
  });
}

// Three outcomes: "2" is stored quietly, "5" is logged but stored, and "abc" is logged and leaves
// the field as it was.
void UIActionViewBase::BindEffectIndex(std::string_view name, int32_t& field) {
  OnInput(name, [this, &field](const std::string& text) {
    const auto value = ParseInt(text);
    if (!value) return TessalLogger::LogError("必须输入整数类型");
    // Outside 1 to 3 is logged, yet stored and shown.
    if (*value < 1 || *value > 3) TessalLogger::LogError("输入的整数类型必须在1~3之间");
    field = *value;
    ShowModel();
  });
}

// The refresh is needed where a toggle decides which rows are visible, as `ParentAsInitPosition`
// and `EnableShakeCamera` do.
void UIActionViewBase::BindToggle(std::string_view name, bool& field, bool refresh) {
  OnToggle(name, [this, &field, refresh](bool on) {
    field = on;
    if (refresh) ShowModel();
  });
}

void UIPlayAnimationActionView::ShowModel() {
  // If the action is of another type, the method ends before even the common rows are filled. The
  // other editors open in the same way.
  auto* const model = ActionBaseModel.As<PlayAnimationModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  ShowInput("@AnimationNameInput", action.AnimationName);
  ShowToggle("@ResetToIdleTog", action.ResetToIdle);
}

void UIPlayAnimationActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayAnimationModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  // No refresh, as no other row depends on the name and the input already shows what was typed.
  BindText("@AnimationNameInput", action.AnimationName, false);
  BindToggle("@ResetToIdleTog", action.ResetToIdle);
}

void UIPlayMoveActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayMoveModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  // Without a live editor the drop-down is left as it is, and the rest of the rows are still
  // filled.
  if (SkillEditor* editor = Editor()) {
    ShowDropdown("@MoveTypeDropDown", Labels(editor->MoveTypeConfigAssets), static_cast<int>(action.MoveType));
  }
  ShowInput("@OffsetInput", action.Offset);
  ShowInput("@ZOffsetInput", action.Zoffset);
  ShowInput("@YOffsetInput", action.Yoffset);
  ShowInput("@Arg1Input", action.Arg1);
  ShowInput("@EffectIndexInput", action.EffectIndex);
}

void UIPlayMoveActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayMoveModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  // Stores the chosen position as the enumerator with that number, the reverse of the cast in
  // `ShowModel`.
  BindChoice("@MoveTypeDropDown", action.MoveType);
  BindInteger("@OffsetInput", action.Offset, "偏移参数请输入int类型的");
  BindInteger("@ZOffsetInput", action.Zoffset, "偏移参数请输入int类型的");
  BindInteger("@YOffsetInput", action.Yoffset, "偏移参数请输入int类型的");
  BindInteger("@Arg1Input", action.Arg1, "参数1必须输入int类型");
  BindEffectIndex("@EffectIndexInput", action.EffectIndex);
}

void UIPlayRotationActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayRotationModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  if (SkillEditor* editor = Editor()) {
    ShowDropdown("@RotationTypeDropDown", Labels(editor->RotationTypeConfigAssets),
                 static_cast<int>(action.RotationType));
  }
  ShowInput("@RotationEffectIndexInput", action.EffectIndex);
}

// The index follows the rule of `BindEffectIndex`, so a number outside its range still reaches the
// action.
void UIPlayRotationActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayRotationModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  BindChoice("@RotationTypeDropDown", action.RotationType);
  BindEffectIndex("@RotationEffectIndexInput", action.EffectIndex);
}

void UIPlayAudioActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayAudioModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  ShowInput("@AudioBundleNameInput", action.BundleName);
  ShowInput("@AudioNameInput", action.AudioName);
  ShowInput("@AudioShotStartTime", action.ShotStartTime);
  ShowInput("@AudioShotEndTime", action.ShotEndTime);
}

void UIPlayAudioActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayAudioModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  BindText("@AudioBundleNameInput", action.BundleName, false);
  BindText("@AudioNameInput", action.AudioName, false);
  // Without a refresh the input keeps the text as typed: "007" stores 7 but reads "007" until
  // something else calls `ShowModel`. An empty text is refused and leaves the old time in place.
  BindNumber("@AudioShotStartTime", action.ShotStartTime, false, false);
  BindNumber("@AudioShotEndTime", action.ShotEndTime, false, false);
}

// Fills the rows whether or not they will be visible, then sets visibility from the toggle and the
// two type fields. Hiding a row clears nothing in the action, so switching a type away and back
// brings the earlier values into view again.
void UIPlayEffectActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayEffectModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  ShowInput("@FlyTimeInput", action.FlyTime);
  ShowInput("@EffectBundleNameInput", action.BundleName);
  ShowInput("@EffectResNameInput", action.ResName);
  ShowInput("@EffectInitParentTrName", action.ParentTrName);
  ShowToggle("@ParentAsInitPosToggle", action.ParentAsInitPosition);
  ShowInput("@EffectInitPositionTrNameInput", action.InitTrName);
  ShowInput("@InitPostionOffsetX", action.InitPosOffsetX);
  ShowInput("@InitPostionOffsetY", action.InitPosOffsetY);
  ShowInput("@InitPostionOffsetZ", action.InitPosOffsetZ);
  if (SkillEditor* editor = Editor()) {
    ShowDropdown("@EffectInitRotaionTypeDropDown", Labels(editor->EffectInitRotationTypeConfigAssets),
                 static_cast<int>(action.EffectInitRotationType));
  }
  ShowInput("@EffectInitRotationTargetInput", action.InitRotationTargetTrName);
  ShowInput("@InitRotationEffectIndexInput", action.InitRotationEffectIndex);
  ShowInput("@EffectInitRotationX", action.InitRotationX);
  ShowInput("@EffectInitRotationY", action.InitRotationY);
  ShowInput("@EffectInitRotationZ", action.InitRotationZ);
  if (SkillEditor* editor = Editor()) {
    ShowDropdown("@EffectMoveTypeDropDown", Labels(editor->EffectMoveTypeConfigAssets),
                 static_cast<int>(action.EffectMoveType));
  }
  ShowInput("@EffectMoveTargetTrName", action.MoveStartTrName);
  ShowInput("@EffectJumpPowerInput", action.JumpPower);
  ShowInput("@EffectJumpTimesInput", action.JumpTimes);
  ShowInput("@EffectBezierPowerInput", action.BezierPower);

  // With `Bezier`, the curve power and fly time rows show and both jump rows are hidden. With
  // `None`, all four are hidden. In the same way, `RotationToTarget` shows the target name and
  // effect index, `RotationToEnler` shows the number row, and another rotation type shows neither.
  const auto rotation = action.EffectInitRotationType;
  const auto move = action.EffectMoveType;
  SetShown("@EffectInitPosRefTrName", !action.ParentAsInitPosition);
  SetShown("@InitRotationTargetObj", rotation == EffectInitRotationType::RotationToTarget);
  SetShown("@InitRotationEffectIndexObj", rotation == EffectInitRotationType::RotationToTarget);
  SetShown("@InitRotationNumberObj", rotation == EffectInitRotationType::RotationToEnler);
  // The jump rows belong to `Move`, not to `Jump`: the battle scripts read them so.
  SetShown("@EffectJumpPowerObj", move == EffectMoveType::Move);
  SetShown("@EffectJumpTimesObj", move == EffectMoveType::Move);
  SetShown("@EffectBezierPowerObj", move == EffectMoveType::Bezier);
  SetShown("@EffectFlayTimeObj", move != EffectMoveType::None);
}

void UIPlayEffectActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayEffectModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  BindNumber("@FlyTimeInput", action.FlyTime);
  BindName("@EffectBundleNameInput", action.BundleName, false);
  BindName("@EffectResNameInput", action.ResName, false);
  BindName("@EffectInitParentTrName", action.ParentTrName, false);
  // This toggle and the two `BindChoice` calls have to refresh, because `ShowModel` derives the
  // visible rows from their fields.
  BindToggle("@ParentAsInitPosToggle", action.ParentAsInitPosition);
  BindName("@EffectInitPositionTrNameInput", action.InitTrName, true);
  BindNumber("@InitPostionOffsetX", action.InitPosOffsetX);
  BindNumber("@InitPostionOffsetY", action.InitPosOffsetY);
  BindNumber("@InitPostionOffsetZ", action.InitPosOffsetZ);
  BindChoice("@EffectInitRotaionTypeDropDown", action.EffectInitRotationType);
  // Bound with `BindText`, so the target name may be cleared; the other names in this editor
  // refuse an empty text.
  BindText("@EffectInitRotationTargetInput", action.InitRotationTargetTrName, true);
  BindNumber("@InitRotationEffectIndexInput", action.InitRotationEffectIndex);
  BindNumber("@EffectInitRotationX", action.InitRotationX);
  BindNumber("@EffectInitRotationY", action.InitRotationY);
  BindNumber("@EffectInitRotationZ", action.InitRotationZ);
  BindChoice("@EffectMoveTypeDropDown", action.EffectMoveType);
  BindName("@EffectMoveTargetTrName", action.MoveStartTrName, true);
  BindNumber("@EffectJumpPowerInput", action.JumpPower);
  BindNumber("@EffectJumpTimesInput", action.JumpTimes);
  BindNumber("@EffectBezierPowerInput", action.BezierPower);
}

void UIPlayDmageActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayDmageModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  ShowInput("@RedBarTweenTimeInput", action.RedBarTweenTime);
  ShowInput("@ShowDmageFrames", action.ShowDmageFrames);
  ShowInput("@DmagePercentIntput", action.ShowDmagePercents);
  ShowToggle("@HideMaskToggle", action.HideMask);
  ShowToggle("@UseCameraShakeToggle", action.EnableShakeCamera);
  ShowInput("@DoShakeStrengthInput", action.Strength);
  ShowInput("@DoShakeVibratoInput", action.Vibrato);
  ShowInput("@DoShakeRandomnessInput", action.Randomness);
  ShowInput("@DoShakeTimeInput", action.ShakeTimes);
  // The shake rows are visible only while the camera shake is on. Their values are filled above
  // either way, so they are current when the toggle shows them.
  for (std::string_view row : {"@ShakeStrengthObj", "@ShakeVibratoObj", "@ShakeRandomnessObj", "@ShakeTimeObj"}) {
    SetShown(row, action.EnableShakeCamera);
  }
}

void UIPlayDmageActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayDmageModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  BindInteger("@RedBarTweenTimeInput", action.RedBarTweenTime);
  // Frames and percents are stored as plain text: nothing here parses them or checks that the two
  // agree.
  BindText("@ShowDmageFrames", action.ShowDmageFrames, true);
  BindText("@DmagePercentIntput", action.ShowDmagePercents, true);
  BindToggle("@HideMaskToggle", action.HideMask);
  BindToggle("@UseCameraShakeToggle", action.EnableShakeCamera);
  BindInteger("@DoShakeStrengthInput", action.Strength, {}, false);  // the one row whose change refreshes nothing
  BindInteger("@DoShakeVibratoInput", action.Vibrato);
  BindInteger("@DoShakeRandomnessInput", action.Randomness);
  BindInteger("@DoShakeTimeInput", action.ShakeTimes);
}

void UIPlaySetOrderActionView::ShowModel() {
  // The model is `PlayBreakTurnModel` despite the view's different name. `AddActionView` makes
  // this editor for `PlayBreakTurn`, and the two have to stay paired or the cast gives none and
  // the item stays blank.
  auto* const model = ActionBaseModel.As<PlayBreakTurnModel>().Get();
  if (!model) return;
  ShowCommonModel();
  ShowInput("@SortingOrderInput", model->SortingOrder);
}

void UIPlaySetOrderActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayBreakTurnModel>().Get();
  if (!model) return;
  BindCommonControl();
  BindInteger("@SortingOrderInput", model->SortingOrder);
}

void UIPlayPostEffectActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayPostEffectModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  ShowInput("@PostEffectBundleName", action.BundleName);
  ShowInput("@PostEffectAssetName", action.AssetName);
}

void UIPlayPostEffectActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayPostEffectModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  // Both names may be empty and neither refreshes, since no row depends on them.
  BindText("@PostEffectBundleName", action.BundleName, false);
  BindText("@PostEffectAssetName", action.AssetName, false);
}

// Fills the two top drop-downs, then shows and fills just one group of rows, chosen by
// `CameraOpType`: the field of view, the animation resource, or the movement rows for other types.
void UIPlayOperateCameraActionView::ShowModel() {
  auto* const model = ActionBaseModel.As<PlayCameraOpreateModel>().Get();
  if (!model) return;
  auto& action = *model;
  ShowCommonModel();
  SkillEditor* editor = Editor();
  // The steps below need the config lists, so without an editor the visibility of the groups is
  // left unchanged too.
  if (!editor) return;
  ShowDropdown("@CameraOPTypeDropDown", Labels(editor->CameraOpTypeConfigAssets),
               static_cast<int>(action.CameraOpType));
  // The action stores an `Ease`, while the list position is the number of a `UsedEaseType`, so the
  // config entry translates between them. If the first entry with the action's `Ease` has a
  // `UsedEaseType` numbered 2, position 2 is shown. An ease with no entry keeps the list's present
  // position, or 0 when there is no list.
  const auto& eases = editor->UsedEaseTypeConfigAssets.Configs;
  const auto ease = std::ranges::find(eases, action.EaseType, &UsedEaseTypeConfigItem::Ease);
  const Ref<UiDropdown> ease_list = LoadControl<UiDropdown>("@EaseTypeDropDown");
  // The present position has to be read before `ShowDropdown` clears the options.
  const int shown_ease = ease != eases.end() ? static_cast<int>(ease->UsedEaseType)
                         : ease_list         ? ease_list->Value()
                                             : 0;
  ShowDropdown("@EaseTypeDropDown", Labels(editor->UsedEaseTypeConfigAssets), shown_ease);

  static constexpr std::string_view kMoveRows[] = {"@CameraOPMoveType", "@CameraOPX",           "@CameraOPY",
                                                   "@CameraOPZ",        "@CameraOPEffectIndex", "@CameraOPArgs1",
                                                   "@CameraOPAdjustY",  "@CameraLookHeroZone"};
  const bool fov = action.CameraOpType == CameraOPType::FOV;
  const bool animation = action.CameraOpType == CameraOPType::PlayAnimation;
  SetShown("@CameraOPTargetFOV", fov);
  SetShown("@CameraOPMoveTypeAnimationRes", animation);
  for (std::string_view row : kMoveRows) SetShown(row, !fov && !animation);
  // The early returns leave hidden inputs with their old text. That does no harm to the display,
  // because a change of type through its drop-down calls `ShowModel` again, which then fills the
  // newly shown group.
  if (fov) return ShowInput("@TargetFOVInput", action.TargetFOV);
  if (animation) return ShowInput("@AnimationResInput", action.AnimationRes);
  ShowDropdown("@CameraMoveTypeDropDown", Labels(editor->CameraMoveTypeConfigAssets),
               static_cast<int>(action.CameraMoveType));
  ShowInput("@CameraMoveXInput", action.OffsetX);
  ShowInput("@CameraMoveYInput", action.OffsetY);
  ShowInput("@CameraMoveZInput", action.OffsetZ);
  ShowInput("@CameraOPEffectIndexInput", action.EffectIndex);
  ShowInput("@CameraOPArg1Input", action.Args1);
  ShowToggle("@CameraOPAdjustYToggle", action.IsAdjustYForFOV);
  ShowToggle("@CameraLookHeroZoneToggle", action.IsLookHeroZone);
}

// Binds the rows of all groups whatever the current type, because changing the type only calls
// `ShowModel` and attaches no handlers.
void UIPlayOperateCameraActionView::BindControl() {
  auto* const model = ActionBaseModel.As<PlayCameraOpreateModel>().Get();
  if (!model) return;
  auto& action = *model;
  BindCommonControl();
  BindChoice("@CameraOPTypeDropDown", action.CameraOpType);
  // The reverse of the translation in `ShowModel`: the position picks a config entry by its
  // `UsedEaseType`, and that entry's `Ease` is stored. `BindChoice` would not do, as it would
  // store the position itself.
  OnDropdown("@EaseTypeDropDown", [this, &action](int position) {
    SkillEditor* editor = Editor();
    if (!editor) return;
    const auto& eases = editor->UsedEaseTypeConfigAssets.Configs;
    const auto ease =
        std::ranges::find(eases, static_cast<UsedEaseType>(position), &UsedEaseTypeConfigItem::UsedEaseType);
    // A position without an entry leaves the action's ease as it was.
    if (ease == eases.end()) return;
    action.EaseType = ease->Ease;
    ShowModel();
  });
  BindNumber("@TargetFOVInput", action.TargetFOV, false);
  BindText("@AnimationResInput", action.AnimationRes, true);
  BindChoice("@CameraMoveTypeDropDown", action.CameraMoveType);
  BindNumber("@CameraMoveXInput", action.OffsetX, false);
  BindNumber("@CameraMoveYInput", action.OffsetY, false);
  BindNumber("@CameraMoveZInput", action.OffsetZ, false);
  BindNumber("@CameraOPEffectIndexInput", action.EffectIndex, false);
  BindNumber("@CameraOPArg1Input", action.Args1, false);
  BindToggle("@CameraOPAdjustYToggle", action.IsAdjustYForFOV);
  BindToggle("@CameraLookHeroZoneToggle", action.IsLookHeroZone);
}

// Only adds the component; the view shows nothing of an action until `Bind` is called. A new
// action type needs a case here and an editor whose cast names the matching model.
Ref<UIActionViewBase> AddActionView(SceneObject& item, ActionType type) {
  switch (type) {
    case ActionType::PlayAnimation: return item.AddComponent<UIPlayAnimationActionView>();
    case ActionType::PlayMove: return item.AddComponent<UIPlayMoveActionView>();
    case ActionType::PlayRotation: return item.AddComponent<UIPlayRotationActionView>();
    case ActionType::PlayAudio: return item.AddComponent<UIPlayAudioActionView>();
    case ActionType::PlayEffect: return item.AddComponent<UIPlayEffectActionView>();
    case ActionType::PlayDmage: return item.AddComponent<UIPlayDmageActionView>();
    case ActionType::PlayBreakTurn: return item.AddComponent<UIPlaySetOrderActionView>();
    case ActionType::PlayPostEffect: return item.AddComponent<UIPlayPostEffectActionView>();
    case ActionType::PlayOpCamera: return item.AddComponent<UIPlayOperateCameraActionView>();
  }
  // Reached by a number outside the cases, which an enum can hold after a cast, so callers have to
  // be ready for an empty result.
  return {};
}

}  // namespace dusk::tools
