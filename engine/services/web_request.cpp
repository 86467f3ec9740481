/*
 * Holds the state of one request, which ends once, by cancel() or deliver(), whichever comes
 * first; the later call does nothing.
 */
#include "engine/services/web_request.h"

#include "engine/core/component.h"

namespace qv {

WebRequest::WebRequest(Kind kind, std::string url, Component* owner, Callback callback)
    : kind_(kind),
      url_(std::move(url)),
      owner_(owner),
      hasOwner_(owner != nullptr),
      callback_(std::move(callback)) {}

void WebRequest::cancel() {
    if (done_) return;
    cancelled_ = true;
    done_ = true;
    response_ = {};
    response_.isNetworkError = true;
    response_.error = "Request cancelled";
    callback_ = {};
}

detail::WaitAwaiter WebRequest::done() const {
    // The condition holds a shared pointer, so the request outlives a caller that drops its own.
    return waitUntil([self = shared_from_this()] { return self->isDone(); });
}

void WebRequest::deliver(WebResponse response) {
    if (done_) return;
    response_ = std::move(response);
    done_ = true;
    // Moved out so that its captures are released when this call ends, even if the request is
    // kept.
    auto callback = std::move(callback_);
    callback_ = {};
    if (callback) callback(response_);
}

}  // namespace qv
