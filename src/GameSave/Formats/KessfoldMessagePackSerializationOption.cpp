#include "GameSave/Formats/KessfoldMessagePackSerializationOption.h"

#include "GameSave/Formats/GeneratedResolver.h"
#include "GameSave/Formats/StandardFormatters.h"

namespace Velmora::GameSave {

namespace {

std::shared_ptr<const MessagePackSerializerOptions>& Cached() {
  static std::shared_ptr<const MessagePackSerializerOptions> options;
  return options;
}

}  // namespace

std::shared_ptr<const MessagePackSerializerOptions>
KessfoldMessagePackSerializationOption::KessfoldOptions() {
  auto& cached = Cached();
  if (!cached) {
    // Registering again drops every formatter cached so far, so container-made ones come anew
    // from the container of the current resolver.
    const auto& composite = CompositeResolver::Instance();
    composite->Register({GeneratedResolver::Instance(), StandardResolver::Instance()});
    cached = std::make_shared<const MessagePackSerializerOptions>(composite, true, MessagePackLimits{});
  }
  return cached;
}

void KessfoldMessagePackSerializationOption::RefreshResolverCache() { Cached().reset(); }

}  // namespace Velmora::GameSave
