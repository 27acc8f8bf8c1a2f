#pragma once
// The rewarded videos' adapter and the analytics fan-out. The model's installer binds them for
// the model's own users (tools, tests); the process-wide installer binds them among its
// application services instead, around the back-end client's bindings.
#include <memory>

namespace Velmora::Platform {
class DiContainer;
class IBackendAnalytics;
class IBackendClient;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {

// The adapter, single and made when the container starts (so that it hears the client start),
// over the back-end client the container binds, else `client`, else a client of its own that
// signs in at once and answers every video with success.
void BindZephraMediationController(Velmora::Platform::DiContainer& container,
                                   std::shared_ptr<Velmora::Platform::IBackendClient> client);
// The fan-out and its event log over the outlets the container binds; `backend` is the back-end
// outlet where the container binds none.
void BindAnalyticsEventController(Velmora::Platform::DiContainer& container,
                                  std::shared_ptr<Velmora::Platform::IBackendAnalytics> backend);

}  // namespace Velmora::Mintwell
