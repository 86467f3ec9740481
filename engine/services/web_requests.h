#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/services/web_request.h"

namespace qv {

class Runtime;

// Asynchronous HTTP GET of text and of images. Transfers run on a few worker threads;
// results are handed over on the main thread at the start of a frame, where callbacks run.
// A request whose owning component is gone by then is cancelled and its callback dropped.
class WebRequests : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::WebRequests;
    struct Limits {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        size_t maxBodyBytes = 8u << 20;
        int maxImageSide = 4096;
    };

    static WebRequests& of(Runtime& rt);
    explicit WebRequests(Runtime& rt);
    ~WebRequests() override;

    // `owner` may be null (then only cancel() stops the request).
    std::shared_ptr<WebRequest> getText(std::string url, Component* owner = nullptr,
                                        WebRequest::Callback callback = {});
    std::shared_ptr<WebRequest> getImage(std::string url, Component* owner = nullptr,
                                         WebRequest::Callback callback = {});

    // Applies to requests started afterwards.
    void setLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    // Requests started and not yet handed back by their transfer thread.
    size_t inFlight() const { return inFlight_.size(); }

    void frameStart() override;

  private:
    struct Job {
        std::shared_ptr<WebRequest> request;
        Limits limits;
    };
    struct Finished {
        std::shared_ptr<WebRequest> request;
        WebResponse response;
    };
    static constexpr int kWorkers = 4;

    std::shared_ptr<WebRequest> start(WebRequest::Kind kind, std::string url, Component* owner,
                                      WebRequest::Callback callback);
    void work();
    WebResponse transfer(const Job& job);

    Limits limits_;
    std::vector<std::shared_ptr<WebRequest>> inFlight_;  // main thread only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace qv
