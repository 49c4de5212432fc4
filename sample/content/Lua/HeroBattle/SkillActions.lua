-- The skills' presentation schedules: one script for each skill under "HeroBattle/View/SkillActionConfig/", named by
-- the skill's id, which returns its table of trigger kind -> action kind -> timed actions.
require("HeroBattle/HBEnums")

-- The schedules that have been asked for, by skill id as text.
SkillActionConfigMap = SkillActionConfigMap or {}

local FOLDER = "HeroBattle/View/SkillActionConfig/"

-- Reads a skill's schedule into SkillActionConfigMap, afresh each time, so that an edited file is seen. A missing or
-- broken schedule raises its error.
function RequireSkillAction(id)
  id = tostring(id)
  package.loaded[FOLDER .. id] = nil
  SkillActionConfigMap[id] = require(FOLDER .. id)
  return SkillActionConfigMap[id]
end

return {Get = function(id) return SkillActionConfigMap[tostring(id)] or RequireSkillAction(id) end}
