-- A call past one of the walk's limits, which must end the process naming it: "memory" grows by 300 MB, "time" spins
-- for 3 s.
local kind = drive.args[1]
drive.limit("a call past the " .. kind .. " limit")
if kind == "memory" then
  local grown = string.rep("x", 300 << 20)
  print(#grown)
else
  local start = os.clock()
  while os.clock() - start < 3 do end
end
drive.limit(nil)
