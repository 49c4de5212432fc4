-- Faults that the walk has found and that are not mended yet, by class and member: the call, and what it does. The
-- walk leaves these members out, and says so, until their entries go.
return {
  ["Camera.Aspect"] = "46341 on the world's camera: its view spans the whole map, whose terrain streamer then " ..
    "spawns every chunk in one frame, which takes more than 2 s",
}
