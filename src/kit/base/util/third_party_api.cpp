#include "kit/base/util/third_party_api.h"

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "kit/base/util/collections.h"
#include "kit/base/util/utils.h"

namespace dusk::kit {
namespace {

struct Instances {
  Instances() {
    for (const TypeInfo* type : Utils::FindInheritorTypes<ThirdPartyAPI>(/*exclude=*/true)) {
      if (type->CanCreate()) all.push_back(Utils::Emit<ThirdPartyAPI>(*type));
    }
  }

  std::vector<Ref<ThirdPartyAPI>> all;
};

}  // namespace

Ref<ThirdPartyAPI> ThirdPartyAPI::Get(std::string_view name) {
  return FirstOrDefaultFiltered(WorldLocal<Instances>().all,
                                [name](const auto& api) { return ToLower(api->GetName()) == ToLower(name); });
}

void ThirdPartyAPI::Call(std::string_view method_name, std::span<const Value> arguments) {
  if (method_name.empty()) return;
  const MethodInfo* method = Type().FindMethod(method_name);
  if (!method || method->owner != &Type() || method->is_static) {
    throw std::invalid_argument(Format("Wrong API Call: '{0}')", method_name));
  }
  method->Invoke(this, arguments);
}

}  // namespace dusk::kit
