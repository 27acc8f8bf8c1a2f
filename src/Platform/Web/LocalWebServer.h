#pragma once
// A stand-in for the network: answers requests from a table of addresses, a frame at a time,
// so nothing leaves the machine. A body is delivered in chunks (one per frame) with its length
// announced, so progress moves; an address it does not serve answers "HTTP/1.1 404 Not Found".
// It counts the requests in flight, so a caller's limit on parallel requests can be checked.
// Main thread only; needs a running game loop.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Web/WebRequest.h"

namespace Velmora::Platform {

class LocalWebServer : public IWebRequestFactory, public std::enable_shared_from_this<LocalWebServer> {
 public:
  struct Response {
    int status = 200;
    std::vector<std::uint8_t> body;
    std::string networkError;  // non-empty: the request fails with this text, no status
  };

  void Serve(const std::string& url, std::vector<std::uint8_t> body);
  void Fail(const std::string& url, int status);
  void FailNetwork(const std::string& url, std::string error);
  void Remove(const std::string& url);
  // Bytes per frame while a body is delivered (at least 1).
  void SetChunkSize(size_t bytes) { chunkSize_ = bytes == 0 ? 1 : bytes; }

  std::unique_ptr<IWebRequest> Create(const std::string& url, int timeoutSeconds) override;

  int InFlight() const { return inFlight_; }
  int MostInFlight() const { return mostInFlight_; }
  const std::vector<std::string>& Requested() const { return requested_; }

 private:
  class Request;
  friend class Request;
  Response Answer(const std::string& url) const;

  std::map<std::string, Response> responses_;
  std::vector<std::string> requested_;
  size_t chunkSize_ = 64 * 1024;
  int inFlight_ = 0;
  int mostInFlight_ = 0;
};

}  // namespace Velmora::Platform
