return {[0] = {[4] = {{StartTime = 1, Duration = 1, EffectMoveType = 3, BundleName = "fx"}}}, [99] = {}}
