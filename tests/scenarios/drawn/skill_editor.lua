-- The skill editor used as a developer would, by touches, right-clicks and typing: a hero and a skill are chosen,
-- the schedule's text is the file it was read from, triggers, action types and actions are added, copied and
-- removed, and every kind of action is edited field by field. With a folder as its argument it leaves its pictures
-- there.
local Screens = require("Screens")
local folder = drive.args[1] or drive.data

Native.ToolsSettings.DataFolder = drive.design_tables .. "../../tools/data"
Screens.Show("SkillEditor")
drive.wait(function() return not Screens.changing and Native.UISKMain.Instance end)
drive.frames(2)
local main, menu = Native.UISKMain.Instance, Native.UISKMouseMenu.Instance
drive.logs()

local function center(object)
  local rect = object:GetComponent(Native.UiRect).WorldRect
  return rect.x + rect.width / 2, rect.y + rect.height / 2
end
local function tap(object)
  assert(object and object.ActiveInHierarchy, "a control to tap")
  local x, y = center(object)
  drive.touch(0, x, y, true)
  drive.frames(1)
  drive.touch(0, x, y, false)
  drive.frames(1)
end
-- A right-click at the point of `object`, or at the middle of the actions.
local function right_click(object)
  local x, y = center(object or main:LoadObject("@ActionListPart"))
  drive.wheel(x, y, 0)
  drive.key("mouse1")
  drive.frames(1)
end
local function child(list, label)
  local parent = main:LoadObject(list).Transform
  for i = 0, parent.ChildCount - 1 do
    local item = parent:GetChild(i).SceneObject
    local text = item:GetComponentInChildren(Native.UiText, true)
    if text.Text == label then return item end
  end
  error("no item " .. label .. " in " .. list, 2)
end
local function expect_log(text)
  for _, line in ipairs(drive.logs()) do
    if line:find(text, 1, true) then return end
  end
  error("not logged: " .. text, 2)
end
local function no_errors()
  local logs = drive.logs()
  assert(#logs == 0, table.concat(logs, "\n"))
end
local function read_file(path)
  local file = assert(io.open(path, "rb"))
  local text = file:read("a")
  file:close()
  return text
end

-- In a tall window the actions stand under the four lists, and their panel spans the same width.
local size = Native.WidgetStage.Size
if size.y > size.x then
  local function edges(name)
    local rect = main.SceneObject.Transform:Find(name):GetComponent(Native.UiRect).WorldRect
    return rect.x, rect.x + rect.width
  end
  local left, right = edges("@ActionListPart")
  local first, last = edges("Heroes"), select(2, edges("@ActionTypeListPart"))
  assert(math.abs(left - first) < 0.5 and math.abs(right - last) < 0.5,
         ("the actions span %.0f to %.0f, the lists %.0f to %.0f"):format(left, right, first, last))
  -- With the same margin at both sides of the window.
  assert(math.abs((size.x - right) - left) < 2, ("the panels stand %.0f from the left, %.0f from the right"):format(
    left, size.x - right))
end

-- The sample's heroes: Luna's ultimate has no schedule, so she is red; Bram's ultimate adds a buff, listed after it.
assert(#main._heroViewList == 5 and main._heroViewList[1].ShowInEditor == "Bram_10011", #main._heroViewList .. " " .. tostring(main._heroViewList[1] and main._heroViewList[1].ShowInEditor))
local function colour(object) return object:GetComponent(Native.UiGraphic).Color end
assert(colour(child("@HeroListlayout", "Luna_10051")).g < 0.5 and colour(child("@HeroListlayout", "Bram_10011")).g == 1)
-- The scripts reach the controls by name and kind, and the handlers of a selection.
assert(main:LoadControl("@SaveBtn", Native.UiButton) and not main:LoadControl("@SaveBtn", Native.UiToggle))
main:OnHeroSelected(main._heroViewList[2])
assert(#main._skillViewList == 2 and main.SelectedHeroView == main._heroViewList[2])
tap(child("@HeroListlayout", "Bram_10011"))
assert(#main._skillViewList == 3 and main._skillViewList[3].SkillModel.SKillType == "1001121")
assert(colour(child("@HeroListlayout", "Bram_10011")).r < 0.5, "the chosen hero is green")

-- A skill's text, shown by the button, is its file byte for byte.
for _, id in ipairs({"1001101", "1001111", "1001121"}) do
  tap(child("@SkillListLaytout", id))
  local skill = main.SelectedSkillView.SkillModel
  assert(main.SelectedSkillText == read_file(skill.LuaPath), id)
end
tap(main:LoadObject("@LuaTextBtn"))
assert(main:LoadObject("@LuaTextInput"):GetComponent(Native.UiInputField).Text == read_file(main.SelectedSkillView.SkillModel.LuaPath))
-- Selected whole and copied, it is the file's text.
tap(main:LoadObject("@LuaTextInput"))
drive.key("left ctrl", true)
for _, key in ipairs({"a", "c"}) do
  drive.key(key, true)
  drive.frames(1)
  drive.key(key, false)
end
drive.key("left ctrl", false)
drive.frames(1)
assert(Native.Clipboard.Text == read_file(main.SelectedSkillView.SkillModel.LuaPath), "copied")
drive.screenshot(folder .. "/skill_editor_text.png")
tap(main:LoadObject("@LuaTextCloseBtn"))
no_errors()

-- Without a skill the menu has nothing to offer.
tap(child("@HeroListlayout", "Sorrel_10021"))
right_click()
expect_log("请先选择一个技能，进行操作")
assert(not menu:LoadObject("@MenuContainer").ActiveSelf)

-- Triggers: Bram's ultimate gets a buff status trigger, and cannot get a second caster.
tap(child("@HeroListlayout", "Bram_10011"))
tap(child("@SkillListLaytout", "1001111"))
local skill = main.SelectedSkillView.SkillModel
assert(#skill.SkillTriggerModelList == 3)
local function add_from_menu(button, label)
  right_click()
  assert(menu:LoadObject(button).ActiveInHierarchy, button)
  tap(menu:LoadObject(button))
  local layout = menu:LoadObject("@SubMenuLayout").Transform
  for i = 0, layout.ChildCount - 1 do
    local entry = layout:GetChild(i).SceneObject
    if entry:GetComponentInChildren(Native.UiText, true).Text == label then return tap(entry) end
  end
  error("no menu entry " .. label)
end
add_from_menu("@AddTriggerTypeBtn", "Buff status")
-- Opened at the lower right corner of the actions, the menu moves in so that it and its list of kinds stay in view.
local corner = main:LoadObject("@ActionListPart"):GetComponent(Native.UiRect).WorldRect
drive.wheel(corner.x + corner.width - 5, corner.y + 5, 0)
drive.key("mouse1")
drive.frames(1)
tap(menu:LoadObject("@AddTriggerTypeBtn"))
for _, name in ipairs({"@MenuContainer", "@SubMenuLayout"}) do
  local rect = menu:LoadObject(name):GetComponent(Native.UiRect).WorldRect
  assert(rect.x >= 0 and rect.y >= 0 and rect.x + rect.width <= size.x + 0.5 and rect.y + rect.height <= size.y + 0.5,
         ("%s lies at %.0f, %.0f, %.0f by %.0f in a window of %d by %d"):format(name, rect.x, rect.y, rect.width,
                                                                           rect.height, size.x, size.y))
end
menu:HideMenu()
assert(#skill.SkillTriggerModelList == 4 and skill.SkillTriggerModelList[4].TriggerType == 5)
assert(not main.SelectedTriggerTypeView, "adding leaves the choice as it was")
add_from_menu("@AddTriggerTypeBtn", "Caster")
expect_log("已经存在相同的触发类型，请检查")
assert(#skill.SkillTriggerModelList == 4)

-- Its action types: one of each kind, and none twice.
local function trigger_button(label)
  return child("@TriggerTypeListLayout", label).Transform:Find("@TriggerTypeItemInfoBtn").SceneObject
end
tap(trigger_button("Buff status"))
local trigger = main.SelectedTriggerTypeView.TriggerTypeModel
local KINDS = {"Animation", "Movement", "Rotation", "Sound", "Visual effect", "Damage display", "Turn break",
  "Post effect", "Camera operation"}
for _, kind in ipairs(KINDS) do add_from_menu("@AddActionTypeBtn", kind) end
add_from_menu("@AddActionTypeBtn", "Sound")
expect_log("已经存在相同的表现类型，请检查！！")
assert(#trigger.ActionTypeModleList == 9)
no_errors()

local function type_button(label)
  return child("@ActionTypeListLayout", label).Transform:Find("@ActionTypeInfoBtn").SceneObject
end
local scroll = main:LoadObject("@ActionListPart").Transform:Find("ActionScroll"):GetComponent(Native.UiScroll)
-- Brings a control of the action list into view, then taps it.
local function reach(control)
  local view = scroll:GetComponent(Native.UiRect).WorldRect
  local _, y = center(control)
  if y < view.y + 20 or y > view.y + view.height - 20 then
    local offset = scroll.Offset
    local scale = Native.SceneObject.Find("SkillEditorCanvas"):GetComponent(Native.UiCanvas).ScaleFactor
    scroll.Offset = {x = offset.x, y = offset.y + (view.y + view.height / 2 - y) / scale}
    drive.frames(1)
  end
  tap(control)
end
-- The editor of the `n`th action shown.
local function editor(n)
  local item = main:LoadObject("@ActionListLaytout").Transform:GetChild(n - 1).SceneObject
  return item:GetComponent(Native.UIActionViewBase)
end
local function type_into(view, name, text)
  local field = view:LoadObject(name)
  reach(field)
  -- Selected whole and erased in one stroke, as a developer would.
  drive.key("left ctrl", true)
  drive.key("a", true)
  drive.frames(1)
  drive.key("a", false)
  drive.key("left ctrl", false)
  drive.key("backspace")
  drive.frames(1)
  if text == "" then return end
  drive.logs()  -- what the emptied field was answered with
  drive.text(text)
  drive.frames(1)
end
local function choose(view, name, label)
  local list = view:LoadObject(name)
  reach(list)
  local dropdown = list:GetComponent(Native.UiDropdown)
  assert(dropdown.IsExpanded)
  for index, option in ipairs(dropdown.Options) do
    if option == label then
      local x, y = center(list)
      local height = list:GetComponent(Native.UiRect).WorldRect.height
      local row = 28 * (list:GetComponent(Native.UiRect).WorldRect.height / 26)
      local tx, ty = x, y - height / 2 - row * (index - 0.5)
      drive.touch(0, tx, ty, true)
      drive.frames(1)
      drive.touch(0, tx, ty, false)
      drive.frames(1)
      assert(dropdown.Value == index - 1 and not dropdown.IsExpanded, label)
      return
    end
  end
  error("no option " .. label)
end
local function shown(view, name) return view:LoadObject(name).ActiveInHierarchy end

-- Movement: an action added, edited, copied and pasted, then one of the two deleted.
tap(type_button("Movement"))
right_click()
tap(menu:LoadObject("@AddActionBtn"))
local move = editor(1)
local moving = move.ActionBaseModel
assert(moving.MoveType == 1 and moving.EffectIndex == 1)
type_into(move, "@StartTimeInput", "soon")
expect_log("开始时间请输入int类型的")
type_into(move, "@StartTimeInput", "120")
type_into(move, "@DurationInput", "300")
choose(move, "@MoveTypeDropDown", "Row")
type_into(move, "@OffsetInput", "-250")
type_into(move, "@ZOffsetInput", "15")
type_into(move, "@YOffsetInput", "x")
expect_log("偏移参数请输入int类型的")
type_into(move, "@YOffsetInput", "30")
type_into(move, "@Arg1Input", "2.5")
expect_log("参数1必须输入int类型")
type_into(move, "@Arg1Input", "4")
type_into(move, "@EffectIndexInput", "7")
expect_log("输入的整数类型必须在1~3之间")
assert(moving.EffectIndex == 7, "out of range, and stored all the same")
type_into(move, "@EffectIndexInput", "x")
expect_log("必须输入整数类型")
type_into(move, "@EffectIndexInput", "2")
assert(moving.StartTime == 120 and moving.Duration == 300 and moving.MoveType == 3 and moving.Offset == -250)
assert(moving.Zoffset == 15 and moving.Yoffset == 30 and moving.Arg1 == 4 and moving.EffectIndex == 2)
no_errors()
reach(move:LoadObject("@CopyBtnGo"))
drive.key("space")
drive.frames(1)
drive.key("space")
drive.frames(1)
local moves = trigger.ActionTypeModleList[2].ActionModelList
assert(#moves == 2 and moves[2].StartTime == 120 and moves[2].MoveType == 3 and moves[2] ~= moving, "pasted once")
type_into(editor(2), "@OffsetInput", "99")
assert(moves[2].Offset == 99 and moving.Offset == -250, "the copy is its own")
-- A copy does not go into another kind.
reach(editor(1):LoadObject("@CopyBtnGo"))
tap(type_button("Animation"))
drive.key("space")
drive.frames(1)
expect_log("类型不一样不能拷贝")
tap(type_button("Movement"))
reach(editor(1):LoadObject("@DeleteBtnGo"))
moves = trigger.ActionTypeModleList[2].ActionModelList
assert(#moves == 1 and moves[1].Offset == 99, "the first was deleted")
no_errors()

-- Adds an action of the chosen kind and gives its editor.
local function add_action(kind)
  -- The list before, scrolled as far down as it goes.
  scroll.Offset = {x = 0, y = 100000}
  drive.frames(1)
  tap(type_button(kind))
  assert(scroll.Offset.y == 0, ("the actions of %s open %.0f down their list"):format(kind, scroll.Offset.y))
  right_click()
  tap(menu:LoadObject("@AddActionBtn"))
  local list = main:LoadObject("@ActionListLaytout").Transform
  return editor(list.ChildCount)
end

local animation = add_action("Animation")
type_into(animation, "@AnimationNameInput", "cheer")
reach(animation:LoadObject("@ResetToIdleTog"))
assert(animation.ActionBaseModel.AnimationName == "cheer" and not animation.ActionBaseModel.ResetToIdle)

local rotation = add_action("Rotation")
choose(rotation, "@RotationTypeDropDown", "Target hero")
type_into(rotation, "@RotationEffectIndexInput", "3")
assert(rotation.ActionBaseModel.RotationType == 1 and rotation.ActionBaseModel.EffectIndex == 3)

local sound = add_action("Sound")
type_into(sound, "@AudioBundleNameInput", "Sound")
type_into(sound, "@AudioNameInput", "Chime")
type_into(sound, "@AudioShotStartTime", "500")
type_into(sound, "@AudioShotEndTime", "900")
local audio = sound.ActionBaseModel
assert(audio.BundleName == "Sound" and audio.AudioName == "Chime" and audio.ShotStartTime == 500 and audio.ShotEndTime == 900)

-- Bound to another action, twice over, an editor writes into that one alone and keeps one set of the common rows.
local other = Native.PlayAudioModel()
sound:Bind(other)
sound:Bind(other)
local rows = {}
for i = 0, sound.SceneObject.Transform.ChildCount - 1 do
  local name = sound.SceneObject.Transform:GetChild(i).SceneObject.Name
  rows[name] = (rows[name] or 0) + 1
end
for _, name in ipairs({"@CopyBtnGo", "@DeleteBtnGo", "@AcionItemTemp_Start(Clone)", "@AcionItemTemp_Duration(Clone)"}) do
  assert(rows[name] == 1, name .. " " .. tostring(rows[name]))
end
type_into(sound, "@AudioNameInput", "Gong")
type_into(sound, "@StartTimeInput", "40")
assert(other.AudioName == "Gong" and other.StartTime == 40, "into the action it is bound to")
assert(audio.AudioName == "Chime" and audio.StartTime ~= 40, "not into the one before")
-- Given its action through its property, it is bound to that one as well.
sound.ActionBaseModel = audio
sound.ActionBaseModel = other
type_into(sound, "@AudioNameInput", "Bell")
assert(other.AudioName == "Bell" and audio.AudioName == "Chime", "into the action it was given")
sound:Bind(audio)
no_errors()
-- A script that binds the controls again, own and common, still has each change heard once.
sound:BindControl()
sound:BindCommonControl()
sound:BindCommonControl()
type_into(sound, "@StartTimeInput", "later")
local refusals = 0
for _, line in ipairs(drive.logs()) do
  if line:find("开始时间请输入int类型的", 1, true) then refusals = refusals + 1 end
end
assert(refusals == 1, "the start time refused " .. refusals .. " times")
type_into(sound, "@StartTimeInput", "0")
no_errors()
-- An action that a script sets is the one written into; the one that it replaced, let go, is written into no more.
local fresh = Native.PlayAudioModel()
sound:Bind(fresh)
fresh = nil
local set = Native.PlayAudioModel()
sound.ActionBaseModel = set
collectgarbage()
collectgarbage()
drive.frames(2)
type_into(sound, "@AudioNameInput", "Gone")
assert(set.AudioName == "Gone", "not written into the action that was set")
sound:Bind(set)
type_into(sound, "@AudioNameInput", "Kept")
assert(set.AudioName == "Kept")
sound:Bind(audio)
no_errors()

local effect = add_action("Visual effect")
local fx = effect.ActionBaseModel
assert(not shown(effect, "@EffectFlayTimeObj") and not shown(effect, "@EffectJumpPowerObj"))
assert(not shown(effect, "@EffectInitPosRefTrName") and not shown(effect, "@InitRotationTargetObj"))
type_into(effect, "@EffectBundleNameInput", "Battle")
type_into(effect, "@EffectResNameInput", "Ring")
type_into(effect, "@EffectBundleNameInput", "")
expect_log("输入不能为空")
assert(fx.BundleName == "Battle", "an empty name keeps the one before")
type_into(effect, "@EffectInitParentTrName", "hand_r")
reach(effect:LoadObject("@ParentAsInitPosToggle"))
assert(not fx.ParentAsInitPosition and shown(effect, "@EffectInitPosRefTrName"))
type_into(effect, "@EffectInitPositionTrNameInput", "chest")
type_into(effect, "@InitPostionOffsetX", "10")
type_into(effect, "@InitPostionOffsetY", "-20")
type_into(effect, "@InitPostionOffsetZ", "30")
choose(effect, "@EffectInitRotaionTypeDropDown", "Toward the target")
assert(shown(effect, "@InitRotationTargetObj") and shown(effect, "@InitRotationEffectIndexObj"))
type_into(effect, "@EffectInitRotationTargetInput", "")
assert(fx.InitRotationTargetTrName == "", "an empty target is taken")
type_into(effect, "@InitRotationEffectIndexInput", "2")
choose(effect, "@EffectInitRotaionTypeDropDown", "By Euler angles")
assert(shown(effect, "@InitRotationNumberObj") and not shown(effect, "@InitRotationTargetObj"))
type_into(effect, "@EffectInitRotationX", "90")
type_into(effect, "@EffectInitRotationY", "45")
type_into(effect, "@EffectInitRotationZ", "-15")
choose(effect, "@EffectMoveTypeDropDown", "Move")
assert(shown(effect, "@EffectFlayTimeObj") and shown(effect, "@EffectJumpPowerObj") and shown(effect, "@EffectJumpTimesObj"))
type_into(effect, "@FlyTimeInput", "350")
type_into(effect, "@EffectMoveTargetTrName", "head")
type_into(effect, "@EffectJumpPowerInput", "1500")
type_into(effect, "@EffectJumpTimesInput", "2")
choose(effect, "@EffectMoveTypeDropDown", "Jump")
assert(shown(effect, "@EffectFlayTimeObj") and not shown(effect, "@EffectJumpPowerObj"), "jump rows belong to Move")
choose(effect, "@EffectMoveTypeDropDown", "Bezier")
assert(shown(effect, "@EffectBezierPowerObj"))
type_into(effect, "@EffectBezierPowerInput", "800")
assert(fx.ResName == "Ring" and fx.ParentTrName == "hand_r" and fx.InitTrName == "chest" and fx.InitPosOffsetY == -20)
assert(fx.InitRotationEffectIndex == 2 and fx.EffectInitRotationType == 1 and fx.InitRotationZ == -15)
assert(fx.FlyTime == 350 and fx.MoveStartTrName == "head" and fx.JumpPower == 1500 and fx.JumpTimes == 2)
assert(fx.EffectMoveType == 3 and fx.BezierPower == 800)
-- The picture shows the effect from its top, with its copy and delete buttons.
scroll.Offset = {x = 0, y = 0}
drive.frames(1)
drive.screenshot(folder .. "/skill_editor.png")

local damage = add_action("Damage display")
local hit = damage.ActionBaseModel
type_into(damage, "@RedBarTweenTimeInput", "250")
type_into(damage, "@ShowDmageFrames", "0|5")
type_into(damage, "@DmagePercentIntput", "40|60")
reach(damage:LoadObject("@HideMaskToggle"))
type_into(damage, "@DoShakeStrengthInput", "700")
type_into(damage, "@DoShakeVibratoInput", "80")
type_into(damage, "@DoShakeRandomnessInput", "70")
type_into(damage, "@DoShakeTimeInput", "400")
-- A rejected strength stays typed until another row's change shows the action again.
local strength = damage:LoadControl("@DoShakeStrengthInput", Native.UiInputField)
type_into(damage, "@DoShakeStrengthInput", "strong")
expect_log("Not an integer: 'strong'")
assert(strength.Text == "strong" and hit.Strength == 700)
reach(damage:LoadObject("@UseCameraShakeToggle"))
assert(not shown(damage, "@ShakeStrengthObj") and not shown(damage, "@ShakeTimeObj"))
reach(damage:LoadObject("@UseCameraShakeToggle"))
assert(shown(damage, "@ShakeVibratoObj") and strength.Text == "700")
assert(hit.RedBarTweenTime == 250 and hit.ShowDmageFrames == "0|5" and hit.ShowDmagePercents == "40|60" and hit.HideMask)
assert(hit.Strength == 700 and hit.Vibrato == 80 and hit.Randomness == 70 and hit.ShakeTimes == 400 and hit.EnableShakeCamera)

local turn = add_action("Turn break")
type_into(turn, "@SortingOrderInput", "20000")
assert(turn.ActionBaseModel.SortingOrder == 20000)

local post = add_action("Post effect")
type_into(post, "@PostEffectBundleName", "Battle")
type_into(post, "@PostEffectAssetName", "Light")
assert(post.ActionBaseModel.BundleName == "Battle" and post.ActionBaseModel.AssetName == "Light")

local camera = add_action("Camera operation")
local op = camera.ActionBaseModel
assert(shown(camera, "@CameraOPMoveType") and shown(camera, "@CameraLookHeroZone") and not shown(camera, "@CameraOPTargetFOV"))
choose(camera, "@CameraMoveTypeDropDown", "First target")
type_into(camera, "@CameraMoveXInput", "100")
type_into(camera, "@CameraMoveYInput", "200")
type_into(camera, "@CameraMoveZInput", "-300")
type_into(camera, "@CameraOPEffectIndexInput", "2")
type_into(camera, "@CameraOPArg1Input", "5")
reach(camera:LoadObject("@CameraOPAdjustYToggle"))
reach(camera:LoadObject("@CameraLookHeroZoneToggle"))
choose(camera, "@EaseTypeDropDown", "In quart")
assert(op.EaseType == 11, "the ease of the option")
choose(camera, "@CameraOPTypeDropDown", "Animation")
assert(shown(camera, "@CameraOPMoveTypeAnimationRes") and not shown(camera, "@CameraOPMoveType"))
type_into(camera, "@AnimationResInput", "Sweep")
choose(camera, "@CameraOPTypeDropDown", "Field of view")
assert(shown(camera, "@CameraOPTargetFOV") and not shown(camera, "@CameraOPMoveTypeAnimationRes"))
type_into(camera, "@TargetFOVInput", "25")
assert(op.CameraMoveType == 2 and op.OffsetX == 100 and op.OffsetY == 200 and op.OffsetZ == -300 and op.EffectIndex == 2)
assert(op.Args1 == 5 and op.IsAdjustYForFOV and op.IsLookHeroZone and op.AnimationRes == "Sweep" and op.TargetFOV == 25)
no_errors()

-- The new trigger's text: the edited values in the schedule's form.
local text = main.SelectedSkillText
for _, line in ipairs({
  "    [_G.HBEnums.HBSkillTriggerType.BuffStatus] =",
  "                MoveType = _G.HBEnums.MoveType.Row,",
  "                AnimationName = 'cheer',",
  "                ShotStartTime = '500',",
  "                InitRotationTargetTrName =  '',",
  "                ShowDmagePercents = '40|60',",
  "                SortingOrder = 20000,",
  "                AssetName =  'Light',",
  "                CameraOpType = _G.HBEnums.CameraOpType.FOV,\n                EaseType =  11,\n                TargetFOV = 25,\n            },",
}) do
  assert(text:find(line, 1, true), line)
end

-- A text longer than its window grows the field, and the wheel scrolls over it.
tap(main:LoadObject("@LuaTextBtn"))
local field = main:LoadObject("@LuaTextInput")
local window = field.Transform.Parent:GetComponent(Native.UiScroll)
assert(field:GetComponent(Native.UiInputField).Text == text)
assert(field:GetComponent(Native.UiRect).SizeDelta.y > 1000 and window.Offset.y == 0)
local x, y = center(window.SceneObject)
drive.wheel(x, y, -3)
drive.frames(2)
assert(window.Offset.y > 0, "scrolled down")
tap(main:LoadObject("@LuaTextCloseBtn"))

-- Removing: an action type, then the trigger; the skill is back as it was read.
tap(child("@ActionTypeListLayout", "Sound").Transform:Find("@ActionTypeItemRemoveBtn").SceneObject)
assert(#trigger.ActionTypeModleList == 8 and main.SelectedTriggerTypeView)
tap(child("@TriggerTypeListLayout", "Buff status").Transform:Find("@TriggerTypeItemRemoveBtn").SceneObject)
assert(#skill.SkillTriggerModelList == 3)
assert(main.SelectedSkillText == read_file(skill.LuaPath))
tap(main:LoadObject("@SaveBtn"))
assert(read_file(skill.LuaPath) == main.SelectedSkillText, "saving writes nothing")
no_errors()

-- A long hero list scrolls: the heroes loaded three times more, and the list shown again below the first.
local editor = Native.SkillEditor.Instance
for _ = 1, 3 do editor:LoadHeroModelList() end
assert(#editor.HeroModelList == 20)
main:LoadHeroList()
drive.frames(1)
local heroes = main:LoadObject("@HeroListlayout").Transform
local list = heroes.Parent:GetComponent(Native.UiScroll)
assert(heroes.ChildCount == 25 and #main._heroViewList == 20 and list.Offset.y == 0)
local last = heroes:GetChild(24).SceneObject
local bottom = list:GetComponent(Native.UiRect).WorldRect
assert(select(2, center(last)) < bottom.y, "the last hero starts below the list")
local x, y = center(list.SceneObject)
drive.wheel(x, y, -20)
drive.frames(2)
assert(list.Offset.y > 0 and select(2, center(last)) > bottom.y, "scrolled to the last hero")
tap(last)
assert(main.SelectedHeroView == main._heroViewList[20])
no_errors()

-- Escape closes what stands topmost first: the menu, then the schedule's text. An edit that exists only in memory
-- has the editor ask before it goes; "Stay", or Escape, keeps it as it was left.
drive.wheel(x, y, 20)
drive.frames(2)
tap(child("@HeroListlayout", "Bram_10011"))
tap(child("@SkillListLaytout", "1001111"))
skill = main.SelectedSkillView.SkillModel
add_from_menu("@AddTriggerTypeBtn", "Buff status")
assert(#skill.SkillTriggerModelList == 4, "an edit to leave")
local panel = main:LoadObject("@LuaTextPanel")
local function escape()
  drive.key("escape")
  drive.frames(2)
end
right_click()
assert(menu:LoadObject("@MenuContainer").ActiveSelf)
escape()
assert(not menu:LoadObject("@MenuContainer").ActiveSelf and Screens.current.name == "SkillEditor",
       "Escape closes the menu")
tap(main:LoadObject("@LuaTextBtn"))
assert(panel.ActiveSelf)
-- A right click over the open text is none on the list beneath it.
right_click(panel)
assert(not menu:LoadObject("@MenuContainer").ActiveSelf, "a right click over the text opens the menu beneath")
escape()
assert(not panel.ActiveSelf and Screens.current.name == "SkillEditor", "Escape closes the schedule's text")
escape()
assert(Screens.question and Screens.question.view:GetChild("panel.question").Text:find("not saved", 1, true),
       "leaving with edits asks")
drive.screenshot(folder .. "/skill_editor_leave.png")
escape()
assert(not Screens.question and Screens.current.name == "SkillEditor" and #skill.SkillTriggerModelList == 4,
       "Escape over the question stays with the edits")
local function tap_answer(name)
  local button = Screens.question.view:GetChild("panel." .. name)
  local at = button:LocalToGlobal({x = button.Width / 2, y = button.Height / 2})
  drive.touch(0, at.x, Native.WidgetStage.Size.y - at.y, true)
  drive.frames(1)
  drive.touch(0, at.x, Native.WidgetStage.Size.y - at.y, false)
  drive.frames(1)
end

-- A test battle, "Run" then Leave, comes back to the editor as it was left: the edit, still unsaved, the chosen hero
-- and skill, the battle mode and its two sides.
tap(main:LoadObject("@ReviewBtn"))
assert(not main.IsSkillEditor and #main.SelfBattleHeroListModel.HeroList == 3)
tap(main:LoadObject("@RunBtn"))
drive.wait(function() return not Screens.changing and Screens.current.name == "Battle" end)
drive.frames(30)
escape()
assert(Screens.question, "leaving the test battle asks")
tap_answer("leave")
drive.wait(function() return not Screens.changing and Screens.current.name == "SkillEditor" and Screens.current.stored end)
main, menu = Native.UISKMain.Instance, Native.UISKMouseMenu.Instance
-- What the battle told of its heroes.
drive.logs()
local own, enemy = main.SelfBattleHeroListModel.HeroList, main.EnmeyBattleHeroListModel.HeroList
assert(not main.IsSkillEditor and main:LoadObject("@RunBtn").ActiveSelf and #own == 3 and #enemy == 3 and
         own[3].ShowInEditor == "Bram_10011", "the battle mode comes back with its sides")
assert(main:LoadObject("@SelfHeroLayout").Transform.ChildCount == 3, "the sides' rows are shown again")
tap(main:LoadObject("@SwitchBtn"))
assert(main.SelectedHeroView and main.SelectedHeroView.HeroModel.HeroType == "10011" and main.SelectedSkillView and
         main.SelectedSkillView.SkillModel.SKillType == "1001111",
       ("the chosen hero and skill come back: %s, %s"):format(
         tostring(main.SelectedHeroView and main.SelectedHeroView.HeroModel.HeroType),
         tostring(main.SelectedSkillView and main.SelectedSkillView.SkillModel.SKillType)))
skill = main.SelectedSkillView.SkillModel
assert(#skill.SkillTriggerModelList == 4 and main:LoadObject("@TriggerTypeListLayout").Transform.ChildCount >= 4,
       "the edit comes back from the battle")
assert(Screens.current:Edited(), "the edit is still one that is not saved")
drive.screenshot(folder .. "/skill_editor_after_battle.png")
no_errors()

local back = main:LoadObject("@BackBtn")
tap(back)
assert(Screens.question, "Back with edits asks")
tap_answer("leave")
-- Its own button, drawn over no panel, and Escape both go back to the developer menu.
drive.wait(function() return not Screens.changing and Screens.current.name == "Developer" end)
drive.screenshot(folder .. "/skill_editor_back.png")
Screens.Show("SkillEditor")
drive.wait(function() return not Screens.changing and Screens.current.name == "SkillEditor" end)
drive.key("escape")
drive.frames(1)
drive.wait(function() return not Screens.changing and Screens.current.name == "Developer" end)
Screens.Show("Title")
drive.wait(function() return not Screens.changing end)
