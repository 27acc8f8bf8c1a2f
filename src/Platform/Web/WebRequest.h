#pragma once
// A web request as the game uses one: a "GET" of an address with a time-out, the whole body
// kept in memory. SendAsync reports the fraction received (0 until the length is announced)
// to the progress receiver and fails with WebRequestException, whose message is the request's
// error text, on an error status, a network failure or a time-out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

class WebRequestException : public IOException {
 public:
  using IOException::IOException;
};

class IWebRequest {
 public:
  using Progress = std::function<void(float)>;
  virtual ~IWebRequest() = default;

  virtual const std::string& Url() const = 0;
  virtual Task<void> SendAsync(Progress progress) = 0;
  // The response body once SendAsync ended, from its start.
  virtual const std::vector<std::uint8_t>& Stream() const = 0;
  // Frees the body; the request cannot be sent again.
  virtual void Dispose() = 0;
};

class IWebRequestFactory {
 public:
  virtual ~IWebRequestFactory() = default;
  virtual std::unique_ptr<IWebRequest> Create(const std::string& url, int timeoutSeconds) = 0;
};

}  // namespace Velmora::Platform
