-- The application's services, under short names.
local Services = Native.Tessal.Services

return {
  audio = Services.AudioService.Api.Facade.AudioSystem.That,
  quality = Services.QualityService.Api.Facade.QualitySystem.That,
  scenes = Services.SceneService.Api.Facade.SceneSystem.That,
  sdk = Services.SdkService.Api.Facade.SdkSystem.That,
  timers = Services.TimerService.Api.Facade.TimerSystem.That,
  touch = Services.TouchService.Api.Facade.TouchSystem.That,
  ui = Services.UserInterfaceService.Api.Facade.UserInterfaceSystem.That,
  words = Services.WordFilterService.Api.Facade.WordFilterSystem.That,
}
