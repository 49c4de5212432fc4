-- Faults that the walk has found and that are not mended yet, by class and member: the call, and what it does. The
-- walk leaves these members out, and says so, until their entries go.
return {
  ["ChunkManager.chunkSize"] = "set to 2^31-1 while chunks are shown: the next frame divides by zero",
  ["ChunkManager.borderSize"] = "set to 2^31-1: the next frame overflows int adding it to the view's range",
  ["ChunkObjManager.GetObject"] = "GetObject(2^31-1, 2^31-1) overflows int in a cell's index",
  ["FogSystem.InitFogSystem"] = "InitFogSystem(2^31-1, 1) overflows int squaring the size",
  ["WorldCamera.StartZoom"] = "StartZoom(-1, 1, f) answers the library's vector::_M_range_check text",
  ["WorldCamera.ScaleToLodLevel"] = "ScaleToLodLevel(-1) answers the library's vector::_M_range_check text",
  ["WorldCamera.GetDistanceByLodLevel"] = "GetDistanceByLodLevel(-1) answers the library's vector::_M_range_check text",
  ["HeroBattleControllerMulti.CreateUnitList"] = "CreateUnitList(2^31-1, ...) overflows int multiplying by 10",
  ["Camera.Aspect"] = "46341 on the world's camera: its view spans the whole map, whose terrain streamer then " ..
    "spawns every chunk in one frame, which takes more than 2 s",
}
