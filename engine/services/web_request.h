#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/services/texture.h"

namespace qv {

class Component;

// What a finished request brought back.
struct WebResponse {
    // No usable body arrived: connection refused or lost, time-out, body over the size
    // limit, an image that does not decode, or the request was cancelled.
    bool isNetworkError = false;
    // The server answered with a status of 400 or above.
    bool isHttpError = false;
    long statusCode = 0;
    std::string error;
    std::string text;                  // the body (text requests; also kept for images)
    std::shared_ptr<Texture> texture;  // image requests that decoded
    bool ok() const { return !isNetworkError && !isHttpError; }
};

// One GET in flight. Game code keeps the shared pointer to poll it or to wait on it:
//     auto request = WebRequests::of(rt).getText(url, this);
//     co_await request->done();
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    enum class Kind { Text, Image };
    using Callback = std::function<void(const WebResponse&)>;

    WebRequest(Kind kind, std::string url, Component* owner, Callback callback);

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }
    // True once the response has been delivered on the main thread (or the request cancelled).
    bool isDone() const { return done_; }
    const WebResponse& response() const { return response_; }
    // Stops the transfer; the callback never runs. The response reads as a network error.
    void cancel();
    bool cancelled() const { return cancelled_; }
    // Awaitable for routines: resumes in the first frame after the request is done.
    detail::WaitAwaiter done() const;

  private:
    friend class WebRequests;
    bool ownerGone() const { return hasOwner_ && !owner_.get(); }
    void deliver(WebResponse response);

    Kind kind_;
    std::string url_;
    Ref<Component> owner_;
    bool hasOwner_ = false;
    Callback callback_;
    bool done_ = false;
    WebResponse response_;
    std::atomic<bool> cancelled_{false};  // read by the transfer thread
};

}  // namespace qv
