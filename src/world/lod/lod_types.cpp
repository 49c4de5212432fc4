/*
 * Tells the type registry how scripts see the detail-level code: the names they use and the C++
 * member behind each name. RegisterLodTypes is the way in; it includes the types of neighbouring
 * modules and then runs three Describe functions, for the service, for the group components and
 * for the level components. The strings are the contract with the scripts and often differ from
 * the C++ names, so a member can be renamed while its string stays, but a changed string breaks
 * the scripts that use it. Most members are bound by pointer; a lambda stands in where, for
 * instance, a reference has to become a Ref or one overload has to be picked.
 */
#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_components.h"

namespace dusk::world {
namespace {

void DescribeService(TypeRegistry& types) {
  // Both records are values. The service's getters return them by copy, so a script that keeps one
  // holds the state of that moment and has to read the property again after the next UpdateLod.
  types.Record<LodUpdate>("World.LodUpdate")
      .Field("Distance", &LodUpdate::distance)
      .Field("CameraDistance", &LodUpdate::camera_distance)
      .Field("Percent", &LodUpdate::percent)
      .Field("SegPercent", &LodUpdate::seg_percent);
  types.Record<LodChange>("World.LodChange")
      .Field("PrevLodLevel", &LodChange::prev_lod_level)
      .Field("CurrentLodLevel", &LodChange::current_lod_level);
  // AddHandler and RemoveHandler are overloaded: a template form for C++ owners and a form that
  // takes a script's Function. The lambdas pick the Function form, which a bare member pointer
  // would leave ambiguous.
  types.Class<EventDispatcher>("World.EventDispatcher")
      .Property("Count", &EventDispatcher::Count)
      .Method("AddHandler", [](EventDispatcher& self, const Function& handler) { self.AddHandler(handler); })
      .Method("RemoveHandler", [](EventDispatcher& self, const Function& handler) { self.RemoveHandler(handler); })
      .Method("Dispatch", &EventDispatcher::Dispatch)
      .Method("Clear", &EventDispatcher::Clear);
  // The interface hands out its dispatchers as C++ references, so the lambdas wrap them in a Ref
  // to the same object. A handler that a script adds through this property therefore lands in the
  // list that the C++ side dispatches. The other members are bound to the virtual functions, so
  // the same entries serve the manager and the service that forwards to it.
  types.Interface<ILodSystem>("Tessal.Services.LodService.Api.ILodSystem")
      .Property("LodUpdate", &ILodSystem::LodUpdate)
      .Property("LodChange", &ILodSystem::LodChange)
      .Property("LodUpdateDispatcher", [](ILodSystem& lod) { return Ref<EventDispatcher>(lod.LodUpdateDispatcher()); })
      .Property("LodChangeDispatcher", [](ILodSystem& lod) { return Ref<EventDispatcher>(lod.LodChangeDispatcher()); })
      .Method("UpdateLod", &ILodSystem::UpdateLod);
  // Instance is a lambda, not a stored value: the manager is looked up when a script reads the
  // property, not while the types are being registered.
  types.Class<LodManager, Object, ILodSystem>("World.LodManager").StaticProperty("Instance", [] {
    return Ref<LodManager>(LodManager::Instance());
  });
  // No members are listed here, because LodSystem adds none to ILodSystem; the interface is named
  // as a base instead.
  types.Class<LodSystem, Service, ILodSystem>("Tessal.Services.LodService.LodSystem");
  types.Statics("Tessal.Services.LodService.Api.Facade.LodSystem").StaticProperty("That", &Facade<ILodSystem>::That);
  types.Class<LodServiceProvider, Component, IServiceProvider>("Tessal.Services.LodService.LodServiceProvider");
  // These are whole-number level ranges, whereas LodDxfConfig below holds a fractional range.
  // Neither class has code that acts on its values; they are storage for the scripts.
  types.Class<LodSetting, Component>("World.LodSetting")
      .Field("decoratorRange", &LodSetting::decorator_range)
      .Field("detailRange", &LodSetting::detail_range)
      .Field("iconRange", &LodSetting::icon_range)
      .Field("thirdRange", &LodSetting::third_range);
  types.Class<LodDxfConfig, Component>("World.LodDxfConfig").Field("dxfRange", &LodDxfConfig::dxf_range);
}

void DescribeDecluttering(TypeRegistry& types) {
  // Described with a getter alone, so this description gives scripts the corners to read and no
  // member to change the rectangle with.
  types.Class<RotateRect>("World.RotateRect").Property("WorldCorners", &RotateRect::WorldCorners);
  // GlobalRect returns a const reference, and a Ref needs a mutable object, hence the const_cast.
  // What the script receives is the manager's own rectangle and not a copy, so anything added to
  // RotateRect's description that modifies it would alter the manager's state from outside.
  types.Class<GroupManager, Component>("World.GroupManager")
      .Field("size", &GroupManager::size)
      .StaticProperty("ALWAYS_SHOW_PRIORITY", &GroupManager::ALWAYS_SHOW_PRIORITY)
      .Property("OnGroupChange", &GroupManager::on_group_change)
      .Property("GlobalRect",
                [](GroupManager& manager) { return Ref<RotateRect>(const_cast<RotateRect&>(manager.GlobalRect())); })
      .Property("Items", &GroupManager::Items)
      .Method("Add", &GroupManager::Add)
      .Method("Remove", &GroupManager::Remove)
      .Method("RemoveAll", &GroupManager::RemoveAll)
      .Method("ResetScale", &GroupManager::ResetScale)
      .Method("SetScale", &GroupManager::SetScale)
      .Method("ShiftPosition", &GroupManager::ShiftPosition);
  // Most entries are plain fields that a script writes directly. GroupManager is a property with a
  // setter, so that assigning it runs SetGroupManager; turning it into a field would bypass that
  // call. GlobalRect shares the item's own rectangle in the same way as the manager's.
  types.Class<GroupItem, Component>("World.GroupItem")
      .Field("size", &GroupItem::size)
      .Field("priority", &GroupItem::priority)
      .Field("shiftPosition", &GroupItem::shift_position)
      .Field("initLocalPosition", &GroupItem::init_local_position)
      .Field("offsetPosition", &GroupItem::offset_position)
      .Field("rootLocalScale", &GroupItem::root_local_scale)
      .Field("scaleFactor", &GroupItem::scale_factor)
      .Field("shiftPosStartScale", &GroupItem::shift_pos_start_scale)
      .Field("shiftPosEndScale", &GroupItem::shift_pos_end_scale)
      .Field("autoRegister", &GroupItem::auto_register)
      .Field("isActive", &GroupItem::is_active)
      .Property("GroupManager", &GroupItem::GetGroupManager, &GroupItem::SetGroupManager)
      .Property("SizeScaled", &GroupItem::SizeScaled)
      .Property("GlobalRect",
                [](GroupItem& item) { return Ref<RotateRect>(const_cast<RotateRect&>(item.GlobalRect())); })
      .Method("Activate", &GroupItem::Activate)
      .Method("Deactivate", &GroupItem::Deactivate)
      .Method("OnSpawn", &GroupItem::OnSpawn)
      .Method("DeSpawn", &GroupItem::DeSpawn)
      .Method("Register", &GroupItem::Register)
      .Method("SetScale", &GroupItem::SetScale)
      .Method("ShiftPos", &GroupItem::ShiftPos);
}

void DescribeComponents(TypeRegistry& types) {
  types.Enum<SetMethod>("World.SetMethod",
                        {{"SetActive", SetMethod::SetActive}, {"SetPosition", SetMethod::SetPosition}});
  types.Enum<HideType>(
      "World.HideType",
      {{"None", HideType::None}, {"Up", HideType::Up}, {"Down", HideType::Down}, {"Both", HideType::Both}});
  // The members common to the level components are described once, here. The classes below that
  // name LodBase as their base list just what they add, so a field that moves into LodBase must
  // also move in this description.
  types.Class<LodBase, Component>("World.LodBase")
      .Field("delay", &LodBase::delay)
      .Field("hideDelay", &LodBase::hide_delay)
      .Field("toLayer", &LodBase::to_layer)
      .Field("transition", &LodBase::transition)
      .Field("range", &LodBase::range)
      .Field("hides", &LodBase::hides)
      .Field("hidesSettingMethod", &LodBase::hides_setting_method)
      .Method("UpdateLod", &LodBase::UpdateLod)
      .Method("OnLodChange", &LodBase::OnLodChange);
  types.Class<LodDxf, LodBase>("World.LodDxf")
      .Field("dxfRange", &LodDxf::dxf_range)
      .Field("hideType", &LodDxf::hide_type);
  types.Class<LodEdge, LodBase>("World.LodEdge")
      .Field("material", &LodEdge::material)
      .Field("levels", &LodEdge::levels);
  types.Class<LodFormation, LodBase>("World.LodFormation").Field("formation", &LodFormation::formation);
  types.Class<LodShaderParamAnimation, LodBase>("World.LodShaderParamAnimation")
      .Field("propertyName", &LodShaderParamAnimation::property_name)
      .Field("duration", &LodShaderParamAnimation::duration);
  // The C++ name is Entry, but scripts know the type as MaterialDxf inside LodMaterialDxf. The
  // plus sign is how .NET writes the name of a nested type, and it belongs to the string.
  types.Record<LodMaterialDxf::Entry>("World.LodMaterialDxf+MaterialDxf")
      .Field("range", &LodMaterialDxf::Entry::range)
      .Field("material", &LodMaterialDxf::Entry::material);
  // ManualSetMat starts with a capital, unlike its neighbours. The key is spelled as the scripts
  // spell it, so it must not be brought into line with the others.
  types.Class<LodMaterialDxf, LodBase>("World.LodMaterialDxf")
      .Field("materials", &LodMaterialDxf::materials)
      .Field("index", &LodMaterialDxf::index)
      .Field("ManualSetMat", &LodMaterialDxf::manual_set_mat)
      .Property("OnMaterialChange", &LodMaterialDxf::on_material_change);
  types.Class<LodGroup, LodBase>("World.LodGroup")
      .Field("maxScale", &LodGroup::max_scale)
      .Method("Reset", &LodGroup::Reset)
      .Method("UpdateGroup", &LodGroup::UpdateGroup);
  types.Class<LodTintColorDxf, LodBase>("World.LodTintColorDxf")
      .Field("start", &LodTintColorDxf::start)
      .Field("end", &LodTintColorDxf::end)
      .Field("dxfRange", &LodTintColorDxf::dxf_range)
      .Field("colorPropertyName", &LodTintColorDxf::color_property_name)
      .Field("materials", &LodTintColorDxf::materials)
      .Field("affectDistance", &LodTintColorDxf::affect_distance);
  types.Class<LodAA, LodBase>("World.LodAA").Field("aaRange", &LodAA::aa_range);
  types.Class<LodAnimator, LodBase>("World.LodAnimator")
      .Field("varName", &LodAnimator::var_name)
      .Field("animator", &LodAnimator::animator);
  types.Class<LodCamera, LodBase>("World.LodCamera").Field("worldCamera", &LodCamera::world_camera);
  types.Class<FocusIn, Component>("World.FocusIn").Field("additionDistance", &FocusIn::addition_distance);
  types.Class<LodDepthCapture, LodBase>("World.LodDepthCapture")
      .Field("renderPipelineAsset", &LodDepthCapture::render_pipeline_asset);
  // The interface has its own entry so that LodDistance can name it as a second base beside
  // LodBase.
  types.Interface<IScaler>("World.IScaler").Method("SetScale", &IScaler::SetScale);
  // The script's Factor is backed by FactorY and SetFactorY, while SetFactor is a separate method;
  // the two must not be merged because of their names. Assigning Scale calls SetScale, so it takes
  // the same path as a direct call and does not write a field.
  types.Class<LodDistance, LodBase, IScaler>("World.LodDistance")
      .Field("mask", &LodDistance::mask)
      .Field("useCameraDistance", &LodDistance::use_camera_distance)
      .Field("Scaler", &LodDistance::scaler)
      .Property("Factor", &LodDistance::FactorY, &LodDistance::SetFactorY)
      .Property("Scale", &LodDistance::Scale, &LodDistance::SetScale)
      .Method("SetFactor", &LodDistance::SetFactor);
  types.Class<LodGround, LodBase>("World.LodGround").Field("ground", &LodGround::ground);
  types.Class<LodMaterial, LodBase>("World.LodMaterial").Field("materials", &LodMaterial::materials);
  // PropertyId has no setter, so scripts choose the shader property through propertyName.
  types.Class<LodShaderParam, LodBase>("World.LodShaderParam")
      .Field("paramRange", &LodShaderParam::param_range)
      .Field("propertyName", &LodShaderParam::property_name)
      .Field("invalid", &LodShaderParam::invalid)
      .Property("PropertyId", &LodShaderParam::PropertyId);
  // The base here is LodShaderParam and not LodBase, so paramRange, propertyName and invalid are
  // described there and just the material is added.
  types.Class<LodMaterialParam, LodShaderParam>("World.LodMaterialParam")
      .Field("material", &LodMaterialParam::material);
  types.Class<LodPostExposure, LodBase>("World.LodPostExposure")
      .Field("dxfRange", &LodPostExposure::dxf_range)
      .Field("origin", &LodPostExposure::origin)
      .Field("exposureLength", &LodPostExposure::exposure_length);
  types.Class<LodScaleDxf, LodBase>("World.LodScaleDxf")
      .Field("transforms", &LodScaleDxf::transforms)
      .Field("dxfRange", &LodScaleDxf::dxf_range)
      .Field("start", &LodScaleDxf::start)
      .Field("end", &LodScaleDxf::end);
  types.Class<LodTiling, LodBase>("World.LodTiling")
      .Field("tilingRange", &LodTiling::tiling_range)
      .Field("meshRenderers", &LodTiling::mesh_renderers);
  types.Class<LodTintColor, LodBase>("World.LodTintColor")
      .Field("start", &LodTintColor::start)
      .Field("end", &LodTintColor::end)
      .Field("colorPropertyName", &LodTintColor::color_property_name)
      .Field("materials", &LodTintColor::materials);
  // The four names are C++ constants, and the lambdas build a std::string from them at the time of
  // reading, so a script gets its own text and cannot alter the constants.
  types.Class<LodUiController, LodBase>("World.LodUiController")
      .StaticProperty("Controller", [] { return std::string(LodUiController::Controller); })
      .StaticProperty("In", [] { return std::string(LodUiController::In); })
      .StaticProperty("Out", [] { return std::string(LodUiController::Out); })
      .StaticProperty("None", [] { return std::string(LodUiController::None); })
      .Field("dxfRange", &LodUiController::dxf_range)
      .Method("SetComponent", &LodUiController::SetComponent)
      .Method("SetDxf", &LodUiController::SetDxf);
}

}  // namespace

// The other modules come first because the descriptions below build on types from outside this
// one, such as the camera, animator and container types. A new field whose type belongs to a
// further module needs that module's registration included here as well.
void RegisterLodTypes(TypeRegistry& types) {
  types.Include(RegisterWorldCameraTypes);
  types.Include(RegisterContainerTypes);
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterWidgetTypes);
  DescribeService(types);
  DescribeDecluttering(types);
  DescribeComponents(types);
}

}  // namespace dusk::world
