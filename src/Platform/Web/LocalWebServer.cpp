/*
 * Answers web requests from a table in memory. Create hands out a Request that shares ownership of
 * the server; its SendAsync records the address, counts itself in flight, waits a frame, then asks
 * Answer and either throws or appends the body chunk by chunk. Because the lookup follows that
 * wait, a table change made in between still takes effect.
 */
#include "Platform/Web/LocalWebServer.h"

#include <algorithm>

#include "Platform/Tasks/Waits.h"

namespace Velmora::Platform {

class LocalWebServer::Request : public IWebRequest {
 public:
  Request(std::shared_ptr<LocalWebServer> server, std::string url)
      : server_(std::move(server)), url_(std::move(url)) {}

  const std::string& Url() const override { return url_; }
  const std::vector<std::uint8_t>& Stream() const override { return body_; }
  void Dispose() override {
    body_.clear();
    body_.shrink_to_fit();
    disposed_ = true;
  }

  Task<void> SendAsync(Progress progress) override {
    if (disposed_) throw InvalidOperationException("The web request for " + url_ + " was disposed");
    // The coroutine's own share keeps the server alive for the raw pointer in leave. It is
    // declared first, so it is released after leave has run.
    auto server = server_;
    server->requested_.push_back(url_);
    ++server->inFlight_;
    server->mostInFlight_ = std::max(server->mostInFlight_, server->inFlight_);
    // Lowers the count on every exit, including the throws below.
    struct Leave {
      LocalWebServer* server;
      ~Leave() { --server->inFlight_; }
    } leave{server.get()};

    co_await NextFrame();
    // A copy, so replacing or removing the entry between frames does not disturb a delivery under
    // way.
    const Response response = server->Answer(url_);
    // Checked before the status: a network failure carries status 0, which would otherwise pass as
    // success with an empty body.
    if (!response.networkError.empty()) throw WebRequestException(response.networkError);
    if (response.status >= 400) throw WebRequestException(StatusText(response.status));
    const size_t total = response.body.size();
    if (progress) progress(0.0f);
    // 150000 bytes at the default chunk size arrive as 65536, 65536 and 18928, with a frame
    // between chunks but none after the last.
    for (size_t sent = 0; sent < total;) {
      const size_t chunk = std::min(server->chunkSize_, total - sent);
      body_.insert(body_.end(), response.body.begin() + static_cast<long>(sent),
                   response.body.begin() + static_cast<long>(sent + chunk));
      sent += chunk;
      if (progress) progress(static_cast<float>(sent) / static_cast<float>(total));
      if (sent < total) co_await NextFrame();
    }
    // An empty body skips the loop and its division by total, so completion is reported here.
    if (progress && total == 0) progress(1.0f);
  }

 private:
  static std::string StatusText(int status) {
    switch (status) {
      case 403:
        return "HTTP/1.1 403 Forbidden";
      case 404:
        return "HTTP/1.1 404 Not Found";
      case 500:
        return "HTTP/1.1 500 Internal Server Error";
      case 503:
        return "HTTP/1.1 503 Service Unavailable";
      default:
        return "HTTP/1.1 " + std::to_string(status);
    }
  }

  std::shared_ptr<LocalWebServer> server_;
  std::string url_;
  std::vector<std::uint8_t> body_;
  bool disposed_ = false;
};

void LocalWebServer::Serve(const std::string& url, std::vector<std::uint8_t> body) {
  responses_[url] = Response{200, std::move(body), {}};
}

void LocalWebServer::Fail(const std::string& url, int status) { responses_[url] = Response{status, {}, {}}; }

void LocalWebServer::FailNetwork(const std::string& url, std::string error) {
  responses_[url] = Response{0, {}, std::move(error)};
}

void LocalWebServer::Remove(const std::string& url) { responses_.erase(url); }

LocalWebServer::Response LocalWebServer::Answer(const std::string& url) const {
  const auto found = responses_.find(url);
  return found == responses_.end() ? Response{404, {}, {}} : found->second;
}

std::unique_ptr<IWebRequest> LocalWebServer::Create(const std::string& url, int /*timeoutSeconds*/) {
  // shared_from_this needs the server to be owned by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  return std::make_unique<Request>(shared_from_this(), url);
}

}  // namespace Velmora::Platform
