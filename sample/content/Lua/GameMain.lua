-- The entry script: the Lua host requires it once the asset package is ready.
Native.TessalLogger.Log("Duskreach has started")
