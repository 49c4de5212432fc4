/*
 * Describes the utility classes and functions to the type registry, under the names by which
 * scripts reach them. `RegisterUtilTypes` is the entry: it includes the types of the layers below,
 * describes the components and the small helper groups, and then opens one description,
 * "Util.GameUtils", that three functions fill in turn. That single script table gathers functions
 * from several C++ classes, so a script name doesn't tell which class does the work. The quoted
 * names are what scripts look up, and must stay as they are even when the C++ side is renamed.
 */
#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/scene_object_util.h"
#include "app/lua/lua_system.h"
#include "app/util/components.h"
#include "app/util/game_utils.h"
#include "app/util/profiling.h"
#include "app/util/zip_utils.h"
#include "engine/core/types/describe.h"
#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui.h"

namespace dusk::app {
namespace {

// Each `Class` names the C++ type and its base, then the script name. What is chained after it
// belongs to that class until the next `Class`.
void DescribeComponents(TypeRegistry& types) {
  types.Class<Delay, Component>("Util.Delay").Field("delay", &Delay::delay);
  // These three name `Delay` as their base, so the `delay` field is described just once, there.
  types.Class<DelayDestroy, Delay>("Util.DelayDestroy");
  types.Class<DelayHide, Delay>("Util.DelayHide");
  types.Class<DelayShow, Delay>("Util.DelayShow").Field("show", &DelayShow::show);
  // `Defaults` belongs to the method right before it and fills its last parameters, so scripts may
  // leave out the three numbers.
  types.Class<TransformBinder, Component>("Util.TransformBinder")
      .Method("SetTargetTransform", &TransformBinder::SetTargetTransform)
      .Defaults(0, 0, 0);
  types.Class<ScaleUpdate, Component>("Util.ScaleUpdate")
      .Field("__Camera", &ScaleUpdate::camera)
      .Field("ReferenceRange", &ScaleUpdate::reference_range);
  types.Class<LightMapUV2Saver, Component>("Util.LightMapUV2Saver").Field("uv2", &LightMapUV2Saver::uv2);
  // Scripts reach the callback as a property, while `EventFinishPlaying` is a method that they can
  // call themselves.
  types.Class<MediaCallback, Component>("Util.MediaCallback")
      .Property("OnFinishPlaying", &MediaCallback::on_finish_playing)
      .Method("EventFinishPlaying", &MediaCallback::EventFinishPlaying);
  types.Class<ObjectGCHelper, Component>("Util.ObjectGCHelper")
      .Field("AssetBundleName", &ObjectGCHelper::asset_bundle_name);
  // `Instance` has a setter as well as a getter, so scripts can replace the manager.
  types.Class<ObjectGCManager, Component>("Util.ObjectGCManager")
      .StaticProperty("Instance", &ObjectGCManager::Instance, &ObjectGCManager::SetInstance)
      .Method("Add", &ObjectGCManager::Add)
      .Method("Remove", &ObjectGCManager::Remove);
  // The stopwatch that `GetCSWatchProfile` hands out. With the constructor described, scripts can
  // also make one without going through the pool.
  types.Class<CsWatchRunner>("Util.CsWatchRunner")
      .Constructor<>()
      .Method("Start", &CsWatchRunner::Start)
      .Method("Stop", &CsWatchRunner::Stop)
      .Method("GetCost", &CsWatchRunner::GetCost);
}

// These groups hold only static functions, so they are described with `Statics` and have no
// constructor or base.
void DescribeShorthands(TypeRegistry& types) {
  types.Statics("Util.GameObjectUtil")
      .Static("SetActive", &GameObjectUtil::SetActive)
      .Static("SetParent", &GameObjectUtil::SetParent)
      .Static("ResetTransform", &GameObjectUtil::ResetTransform)
      .Static("SetLocalPosition", GameObjectUtil::SetLocalPosition)
      .Static("SetLocalScale", GameObjectUtil::SetLocalScale)
      .Static("SetLocalRotation", GameObjectUtil::SetLocalRotation)
      .Static("SetRotation", GameObjectUtil::SetRotation)
      .Static("SetLocalEulerAngles", GameObjectUtil::SetLocalEulerAngles)
      .Static("SetEulerAngles", GameObjectUtil::SetEulerAngles)
      .Static("SetPosition", GameObjectUtil::SetPosition)
      .Static("TestCreateObj", &GameObjectUtil::TestCreateObj);
  types.Statics("Util.TransformExtension").Static("ClearChildren", &TransformExtension::ClearChildren);
  // `StartUnZip` does its work inside a routine and reports through a callback, while the two text
  // functions return their results directly.
  types.Statics("Util.ZipUtils")
      .Static("StartUnZip", &ZipUtils::StartUnZip)
      .Static("CompressStringToBuffer", &ZipUtils::CompressStringToBuffer)
      .Static("DecompressBufferToString", &ZipUtils::DecompressBufferToString);
  types.Statics("Util.ArabicUtil").Static("SetArabicEnabled", &ArabicUtil::SetArabicEnabled);
}

// Adds to the description that it is given. Most of these come from `FileUtils`, and the rest from
// `GameUtils`, yet scripts see them all in one table.
void DescribeFileUtilities(Description<void>& utils) {
  // Each `Defaults` applies only to the function just above it, so a new entry must not be put
  // between the two. The one after `RenameFile` fills that function's last three parameters.
  // Spellings such as "DelectFile" are part of what scripts call.
  utils.Static("InitData", &GameUtils::InitData)
      .Static("SetData", &FileUtils::SetData)
      .Static("GetData", &FileUtils::GetData)
      .Static("Encrypt", &FileUtils::Encrypt)
      .Static("Decrypt", &GameUtils::Decrypt)
      .Static("ReadBytesFromFile", &FileUtils::ReadBytesFromFile)
      .Defaults("")
      .Static("CopyDirectory", &FileUtils::CopyDirectory)
      .Static("SafelyCopyFile", &FileUtils::SafelyCopyFile)
      .Static("MakeSureDirExist", &FileUtils::MakeSureDirExist)
      .Static("MakeSureFileDirExists", &FileUtils::MakeSureFileDirExists)
      .Static("SafelyDeleteFile", &FileUtils::SafelyDeleteFile)
      .Static("SafelyDeleteDir", &FileUtils::SafelyDeleteDir)
      .Static("ResetDirectory", &FileUtils::ResetDirectory)
      .Static("ResetFile", &FileUtils::ResetFile)
      .Static("GetFileSize", &FileUtils::GetFileSize)
      .Static("ExistsFile", &FileUtils::ExistsFile)
      .Static("RenameFile", &FileUtils::RenameFile)
      .Defaults("", "", false)
      .Static("WriteText", &FileUtils::WriteText)
      .Static("GetMD5HashFromFile", &GameUtils::GetMD5HashFromFile)
      .Static("DelectFile", &GameUtils::DelectFile)
      .Static("GetDevText", &GameUtils::GetDevText)
      .Static("SaveCustomIcon", &GameUtils::SaveCustomIcon)
      .Static("GetCustomIcon", &GameUtils::GetCustomIcon)
      .Static("SplitResPath", &GameUtils::SplitResPath)
      .Defaults("")
      .Static("RecompressBundle", &GameUtils::RecompressBundle);
}

// Covers logging, text, device queries, profiling and the login flag, in the same table as the
// file functions.
void DescribeTextAndDeviceUtilities(Description<void>& utils) {
  // The log functions take any script value and turn it into text here, so scripts need not
  // convert it first. `GetMemoryInfo` is wrapped because `GetMemInfo` is a member function and
  // needs the profiler's instance. A stopwatch from `GetCSWatchProfile` goes back through
  // `ReturnCSWatchProfile`.
  utils.Static("Log", [](const Value& value) { TessalLogger::Log(ToText(value)); })
      .Static("LogWarning", [](const Value& value) { TessalLogger::LogWarning(ToText(value)); })
      .Static("LogError", [](const Value& value) { TessalLogger::LogError(ToText(value)); })
      // Scripts call these three, and nothing is meant to happen.
      .Static("AppendLogs", [](const Value&) {})
      .Static("GenerateBuildingExcel", [](const Value&) {})
      .Static("OnApplicationLoad", [] {})
      .Static("MD5", &GameUtils::MD5)
      .Static("GetStringHashCode", &GameUtils::GetStringHashCode)
      .Static("HasChar", &GameUtils::HasChar)
      .Static("GetColorFromStr", &GameUtils::GetColorFromStr)
      .Static("GetTimeTicks", &GameUtils::GetTimeTicks)
      .Static("IsTrueInLayer", &GameUtils::IsTrueInLayer)
      .Static("GetDeviceLanguage", &GameUtils::GetDeviceLanguage)
      .Static("GetNetWorkState", &GameUtils::GetNetWorkState)
      .Static("GetSafeAreaPos", &GameUtils::GetSafeAreaPos)
      .Static("GetMemoryInfo", [] { return CustomMemoryProfile::Instance().GetMemInfo(); })
      .Static("GetCSWatchProfile", &CSWatchProfileTools::GetFromPool)
      .Static("ReturnCSWatchProfile", &CSWatchProfileTools::ReturnToPool)
      .Static("TestCrash", &GameUtils::TestCrash)
      .Static("SetWebViewFrame", &GameUtils::SetWebViewFrame)
      .StaticProperty("IsLogined", &GameUtils::IsLogined, &GameUtils::SetIsLogined);
}

// The functions on objects and pictures. The limits on arguments are declared here, because the
// code that scales pictures relies on them.
void DescribeSceneUtilities(Description<void>& utils) {
  // Arguments are counted from zero, so 1 is the size after the callback or the path. The -1 for
  // `ReplaceShader` is its blend mode and means that the material's blend is kept; the false after
  // it, like the one for `CompressSize`, fills a parameter that the function ignores.
  utils.Static("SetGameObjLayer", &GameUtils::SetGameObjLayer)
      .Static("FindChildrenByName", &GameUtils::FindChildrenByName)
      .Static("RayCast", &GameUtils::RayCast)
      .Static("GetSkyBox", &GameUtils::GetSkyBox)
      .Static("SetSkyBox", &GameUtils::SetSkyBox)
      .Static("SetShaderGlobalFloatKV", &GameUtils::SetShaderGlobalFloatKV)
      .Static("SetShaderAttribute", &GameUtils::SetShaderAttribute)
      .Static("ReplaceShader", &GameUtils::ReplaceShader)
      .Defaults(-1, false)
      .Static("ClearSkeletonCustomShader", &GameUtils::ClearSkeletonCustomShader)
      .Static("BindTimelineTrack", &GameUtils::BindTimelineTrack)
      .Static("SetTrackByName", &GameUtils::SetTrackByName)
      .Static("SetParticleStartColor", &GameUtils::SetParticleStartColor)
      .Static("PlayParticleSystem", &GameUtils::PlayParticleSystem)
      .Static("AddParticleOrder", &GameUtils::AddParticleOrder)
      .Static("ResetParticleTime", &GameUtils::ResetParticleTime)
      // A picture fitted to a size below one pixel would have no pixels.
      .Static("LoadImageFromDevices", &GameUtils::LoadImageFromDevices)
      .Argument(1, "maxSize", Domain::AtLeast(1))
      .Static("TakePhotoByDevices", &GameUtils::TakePhotoByDevices)
      .Argument(1, "maxSize", Domain::AtLeast(1))
      .Static("GetUiTextureByPath", &GameUtils::GetUiTextureByPath)
      .Argument(1, "maxSize", Domain::AtLeast(1))
      .Static("CompressSize", &GameUtils::CompressSize)
      .Defaults(false)
      .Static("CropToCircle", &GameUtils::CropToCircle)
      .Static("Texture2DToBytes", &GameUtils::Texture2DToBytes)
      .Defaults("")
      .Static("Capture", &GameUtils::Capture)
      .Defaults("");
}

}  // namespace

void RegisterUtilTypes(TypeRegistry& types) {
  // All six have the same signature, which lets them stand in one list. They come first because
  // the descriptions below build on types from lower layers, such as `Component` as a base.
  for (const auto lower : {RegisterLuaTypes, RegisterDeviceTypes, RegisterPhysicsTypes, RegisterRenderTypes,
                           RegisterAnimationTypes, RegisterWidgetTypes}) {
    types.Include(lower);
  }
  DescribeComponents(types);
  DescribeShorthands(types);
  // The same object is passed to all three functions by reference, so their entries end up in one
  // "Util.GameUtils".
  Description<void> utils = types.Statics("Util.GameUtils");
  DescribeFileUtilities(utils);
  DescribeTextAndDeviceUtilities(utils);
  DescribeSceneUtilities(utils);
}

}  // namespace dusk::app
