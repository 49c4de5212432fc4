-- The party explores an inn room by room: through a door, into a den with two waves of monsters, and up the lift to
-- the loft. The course follows the room path search from the entry to the top floor.
local Roster = require("Battle/Roster")
local Screens = require("Screens")
local Services = require("Services")
local Tables = require("Battle/Tables")

local State = Native.Explore.EnterRoomState
local Result = Native.HeroBattle.Core.BattleResult
local WAVES = {{"Gloop", "Bat", "Shroom"}, {"Wisp", "Gloop"}}
local TOP_FLOOR_ROOM = 102
local WAVE_SECONDS = 90
local HINT_SECONDS = 2.5
-- How soon the camera's glide to the next room closes in: about four times this to stand there.
local GLIDE_SECONDS = 0.12
-- The inn's den is two slots wide with doors at its ends: lines 5 units wide keep the two sides apart.
local LINE_WIDTH = 5
-- A room's height, as the rooms stand floor over floor.
local ROOM_HEIGHT = 4
-- The shares of the window's height that the heading and the status lines take: the building may stand under them.
local HEADING_SHARE, STATUS_SHARE = 0.1, 0.12

local Building = {scene = "Building", moving = true}

local function Waves()
  local waves = {}
  for number, models in ipairs(WAVES) do
    local rows = {}
    for place, model in ipairs(models) do rows[place] = Tables.MonsterRow(model, (number - 1) * 5 + place) end
    waves[number] = {Monsters = rows, FormConfig = {}}
  end
  return waves
end

-- `back` is the screen that Back goes to: the title's "Explore" or the battle launcher.
function Building:Open(back)
  self.back = back or "Title"
  Native.HeroBattleController.IsInBattle = true
  self.battle = Native.HeroBattleController.Instance
  Tables.Install(self.battle)
  self.level = Native.SceneObject.Find("Level"):GetComponent(Native.Explore.LevelManager)
  self.line_width = Native.Explore.LevelManager.PosXMaxRange
  Native.Explore.LevelManager.PosXMaxRange = LINE_WIDTH
  self.camera = Native.Explore.ExploreSceneCamera.Instance
  self.entered = {}
  -- The den holds the camera on its fight, framed from where the player's camera may not stand: a drag or the wheel
  -- then says so, where it would do nothing without a word.
  self.hint = self.view:GetChild("hint")
  self.hint_left = 0
  self.camera.OnTouchCallBack = function()
    self.before_touch = self.camera.Transform.Position
    if self.camera.EnableOperate or Native.Input.IsTouchOverInterface then return end
    self.hint.Text = "The camera stays on the den until the fight is over"
    self.hint_left = HINT_SECONDS
  end
  -- The camera zooms about the middle of its view, which its margins keep well above the ground floor: zoomed in there,
  -- the party would drop out of sight. So each zoom is turned about the party, which keeps its place on the screen.
  self.pinch = self.camera.TwoFingerMoveGesture
  self.on_pinch = function() self:ZoomAboutParty() end
  self.pinch.OnTransformed:Add(self.on_pinch)
  self.pan = self.camera.ManipulationGesture
  self.on_pan = function()
    if not self.camera.EnableOperate or Native.Input.IsTouchOverInterface then return end
    self.follow = nil
    local at = self.camera.Transform.Position
    local x, y = self:Hold(at.x, at.y, at.z)
    self.camera.Transform.Position = {x = x, y = y, z = at.z}
  end
  self.pan.OnTransformed:Add(self.on_pan)

  local rows = {}
  for place, model in ipairs(Roster.party) do rows[place] = Tables.HeroRow(model, place) end
  self.battle:CreateHeroes(rows, function(created) self.heroes = created end)
  for _, view in ipairs(self.heroes) do
    view.SceneObject:SetActive(true)
    view.HeroModel.IsAutoBattle = true
  end
  self.battle:AddAtkHeroes(self.heroes)

  self.lens = self.camera.SceneObject:GetComponent(Native.Camera)
  self.extent = self:Extent()
  self.den = self.level:FindRoom(2)
  self.den:InitRoom(Waves())
  self.level:InitRoomPos()
  self.level:InitDijkstra()
  self.on_over = function(result)
    self.last_result = result
    if self.fighting then self.fighting:BattleOverCallBack(result) end
  end
  self.battle.OnBattleOverCallBack:Add(self.on_over)

  local entry = self.level:FindEntryRoom()
  entry.IsUnlocked = true
  entry:UnlockArroundRooms()
  self.camera:InitPos(entry)
  entry:OnEnter(State.Transfer, 1)
  self.room = entry
  self.course = coroutine.create(function() self:Run() end)
end

-- Back goes where the exploration came from, asking first while a room's battle runs.
function Building:Back()
  local leave = function() Screens.Show(self.back) end
  if self.fighting then Screens.Ask("Leave the battle?\nThe heroes will retreat.", leave) else leave() end
end

-- A room's battle is held still while the question waits, as the battle screen holds its own.
Building.Pause = require("Screens/Battle").Pause

function Building:Close()
  self.course = nil
  self.camera.OnTouchCallBack = nil
  self.pinch.OnTransformed:Remove(self.on_pinch)
  self.pan.OnTransformed:Remove(self.on_pan)
  self.battle.OnBattleOverCallBack:Remove(self.on_over)
  self.level:RecycleRoomObj()
  Native.Explore.LevelManager.PosXMaxRange = self.line_width
  self.battle:Reset()
  Native.HeroBattleController.IsInBattle = false
  Services.audio:PostEvent("StopBattleSound")
end

-- The course, as a coroutine: each yield gives the seconds of the next frame.

local function Wait(seconds)
  while seconds > 0 do seconds = seconds - coroutine.yield() end
end

local function WaitFor(room)
  while not room.IsFinishTasks do coroutine.yield() end
end

-- Waits until `holds()`, or for `seconds` at most.
local function WaitUntil(holds, seconds)
  while not holds() and seconds > 0 do seconds = seconds - coroutine.yield() end
end

-- Whether a glide back from a room's focus is over: the camera stands at the zoom that the focus recorded.
local function AtRecordedZoom(camera) return math.abs(camera.Transform.Position.z - camera.RecordDistance) < 1e-3 end

function Building:Say(text)
  self.view:GetChild("status").Text = text
  self.view:GetChild("rooms").Text =
    ("Rooms reached: %d of %d"):format(self.level:GetArrivedRoomCnt(), self.level:GetRoomCnt())
end

function Building:Run()
  -- The entry's glide to the room and back has the camera until it stands at the zoom it recorded. A follow begun
  -- earlier would cut it short, and the camera would then take the focus's zoom for the player's: the first notch of
  -- the wheel would jump by the difference.
  Wait(0.6)
  WaitUntil(function() return AtRecordedZoom(self.camera) end, 1)
  local path = self.level:FindTargetPath(self.room.RoomID, TOP_FLOOR_ROOM, 0)
  for step = 2, #path do
    if not self:PartyStands() then return self:Say("The party has fled the inn") end
    local room = self.level:FindRoom(path[step])
    if room.F ~= self.room.F then
      self:Ride(room)
    else
      self:Walk(room)
    end
    if room == self.den and self.last_result ~= Result.Win then return self:Say("The party has fled the inn") end
    room:UnlockArroundRooms()
    self.room = room
  end
  self.arrived = true
  self:Say("The loft, at last")
end

-- Whether anyone of the party is still on its feet to walk on.
function Building:PartyStands()
  if not Native.HeroBattleController.IsInBattle then return false end
  for _, view in ipairs(self.heroes or {}) do
    local hero = view.HeroModel
    if hero and not hero.IsDead then return true end
  end
  return false
end

-- Where the party stands, in the middle of those still on their feet; nil when nobody is.
function Building:PartyMiddle()
  local views = self.battle.AliveHeroViewList
  if #views == 0 then return nil end
  local sum = {x = 0, y = 0, z = 0}
  for _, view in ipairs(views) do
    local at = view.SceneObject.Transform.Position
    sum.x, sum.y, sum.z = sum.x + at.x, sum.y + at.y, sum.z + at.z
  end
  return {x = sum.x / #views, y = sum.y / #views, z = sum.z / #views}
end

-- The camera has just moved along its axis, from where it stood as the gesture came: the view is moved across as well,
-- within the camera's range, so that the party's middle keeps its place on the screen.
function Building:ZoomAboutParty()
  local camera, before = self.camera, self.before_touch
  self.before_touch = nil
  local at, middle = camera.Transform.Position, self:PartyMiddle()
  if not camera.EnableOperate then return end
  local x, y = at.x, at.y
  if before and middle and at.z ~= before.z then
    local shrink = (middle.z - at.z) / (middle.z - before.z)
    x, y = middle.x - (middle.x - before.x) * shrink, middle.y - (middle.y - before.y) * shrink
  end
  x, y = self:Hold(x, y, at.z)
  camera.Transform.Position = {x = x, y = y, z = at.z}
end

-- Where the rooms stand, from the left wall of the first to the right wall of the last, and from the ground floor's
-- floor to the top floor's ceiling.
function Building:Extent()
  local extent = {left = math.huge, right = -math.huge, bottom = math.huge, top = -math.huge}
  for _, room in ipairs(self.level.RoomList) do
    local at = room.Transform.Position
    extent.left, extent.right = math.min(extent.left, at.x), math.max(extent.right, at.x + 6 * room.RoomWidth)
    extent.bottom, extent.top = math.min(extent.bottom, at.y), math.max(extent.top, at.y + ROOM_HEIGHT)
  end
  return extent
end

-- The camera's place nearest (x, y), at distance z from the rooms, from which the view shows no more than the building
-- to each side: a pan goes as far as there is building to see, the ground floor's floor at the status line, the top
-- floor's ceiling at the heading. Where the window sees more of the building than there is, the building stands in
-- the middle, ringed by the sky and the ground.
function Building:Hold(x, y, z)
  local extent, lens = self.extent, self.lens
  local half_height = math.tan(math.rad(lens.FieldOfView / 2)) * math.abs(z)
  local half_width = half_height * lens.Aspect
  local function Within(v, low, high)
    if low > high then return (low + high) / 2 end
    return math.min(math.max(v, low), high)
  end
  return Within(x, extent.left + half_width, extent.right - half_width),
         Within(y, extent.bottom + half_height * (1 - 2 * STATUS_SHARE),
                extent.top - half_height * (1 - 2 * HEADING_SHARE))
end

-- The middle of the line that the party forms in a room, to keep the whole party in view.
local function LineMiddle(room)
  local points = room.StayPoints
  local front, back = points[1], points[#points]
  return {x = (front.x + back.x) / 2, y = front.y, z = front.z}
end

-- The camera glides across to the next room and leaves its zoom to the player, who may zoom on the way: a glide that
-- carried the zoom along would undo each notch of the wheel until it was over, and the camera would keep the notch
-- to jump by it at the next one.
function Building:Follow(room) self.follow = LineMiddle(room) end

-- A step of the glide, which a pan of the player's ends, as does a room that takes the camera.
function Building:Glide(seconds)
  local camera, target = self.camera, self.follow
  if not target then return end
  if not camera.EnableOperate then
    self.follow = nil
    return
  end
  local at = camera.Transform.Position
  local x, y = self:Hold(target.x, target.y, at.z)
  local share = 1 - math.exp(-seconds / GLIDE_SECONDS)
  if math.abs(x - at.x) < 0.01 and math.abs(y - at.y) < 0.01 then
    share, self.follow = 1, nil
  end
  camera.Transform.Position = {x = at.x + (x - at.x) * share, y = at.y + (y - at.y) * share, z = at.z}
end

function Building:Walk(room)
  self:Say(room == self.den and "Something stirs in the den" or "On to the next room")
  self:Follow(room)
  room:OnEnter(State.Destination, 1)
  WaitFor(room)
  if room == self.den and room.HasMonster then return self:Fight(room) end
  -- A room whose way the party breaks takes the camera from the player while it does; once through, it is theirs.
  self.camera.EnableOperate = true
end

function Building:Fight(room)
  self.fighting = room
  room:StartBattle()
  local left = WAVE_SECONDS
  while room.HasMonster do
    self:Say(("Wave %d of %d"):format(math.min(room.BattleWaveCount + 1, #WAVES), #WAVES))
    left = left - coroutine.yield()
    if left <= 0 then
      self.battle:BattleTimeOut()
      left = WAVE_SECONDS
    end
  end
  self.fighting = nil
  local won = self.last_result == Result.Win
  self:Say(won and "The den is cleared" or "The party has fled the inn")
  -- A battle room keeps the camera; the player may look around again, and is no longer told otherwise.
  self.camera.EnableOperate = true
  self.hint_left, self.hint.Text = 0, ""
  Services.audio:PostEvent(won and "LevelComplete" or "LevelFailed")
  -- The room glides back to the player's zoom, but only as low as the battle's zoom let the camera stand: the party
  -- would stand under the status line until the next room. Once there, the camera frames the party again.
  WaitUntil(function() return AtRecordedZoom(self.camera) end, 1)
  if won then self:Follow(room) end
  Wait(0.5)
  -- A party that lost has nobody left to walk; one that won takes its places again, the fallen lying where they are.
  if not won then return end
  room:OnEnter(State.Destination, 1)
  WaitFor(room)
end

function Building:Ride(room)
  self:Say("Up the lift")
  self.room:OnEnter(State.EnterElevator, 1)
  WaitFor(self.room)
  self:Follow(room)
  room:OnEnter(State.LeaveElevator, 1)
  WaitFor(room)
end

function Building:Update(seconds)
  if self.hint_left > 0 then
    self.hint_left = self.hint_left - Native.Time.UnscaledDeltaTime
    if self.hint_left <= 0 then self.hint.Text = "" end
  end
  if self.course and coroutine.status(self.course) == "suspended" then assert(coroutine.resume(self.course, seconds)) end
  self:Glide(seconds)
end

return Building
