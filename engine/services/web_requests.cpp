/*
 * Runs GET transfers on worker threads and brings their results back to the main thread. start()
 * queues a job, a worker in work() takes it through transfer(), and frameStart() delivers what has
 * finished. mutex_ guards queue_, finished_ and stopping_, which both sides use; the workers never
 * touch inFlight_ or limits_. Cancelling only sets a flag that the transfer polls, so a worker may
 * still be busy with a request that already counts as done.
 */
#include "engine/services/web_requests.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "engine/core/runtime.h"
#include "engine/services/image_decoding.h"

namespace qv {

namespace {

// What the curl callbacks need during one transfer. The raw request pointer stays valid because
// the worker's job holds the request throughout.
struct TransferState {
    const WebRequest* request;
    size_t maxBytes;
    std::string body;
    bool overLimit = false;
};

// Collects the body chunk by chunk. The limit itself is still allowed: with maxBytes 10 and 8
// bytes held, a chunk of 2 is kept and a chunk of 3 ends the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    size_t bytes = size * count;
    if (state->body.size() + bytes > state->maxBytes) {
        state->overLimit = true;
        return 0;  // makes curl stop with a write error
    }
    state->body.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl abort, which is how cancel() reaches a transfer that is already
// running.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TransferState*>(user)->request->cancelled() ? 1 : 0;
}

// libcurl, opened on the first transfer: it brings some thirty libraries of its own, and most
// runs never go online, so they skip the cost of linking them at start-up.
struct Curl {
    CURLcode (*globalInit)(long);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyCleanup)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    std::string problem;  // why it could not be opened, or ""

    bool usable() const { return problem.empty(); }
};

template <class F>
bool bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The static is initialised once even if several workers arrive together, so curl's global set-up
// runs once and before any handle exists. A failure is remembered too: later requests report the
// same problem without trying again.
const Curl& curl() {
    static const Curl loaded = [] {
        Curl c{};
        // RTLD_NOW resolves the library's symbols here, so an incomplete installation shows up as
        // an error now and not in the middle of a transfer.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            c.problem = std::string("libcurl could not be opened: ") + (why ? why : "unknown");
            return c;
        }
        if (!bind(library, "curl_global_init", c.globalInit) ||
            !bind(library, "curl_easy_init", c.easyInit) ||
            !bind(library, "curl_easy_setopt", c.easySetopt) ||
            !bind(library, "curl_easy_perform", c.easyPerform) ||
            !bind(library, "curl_easy_getinfo", c.easyGetinfo) ||
            !bind(library, "curl_easy_cleanup", c.easyCleanup) ||
            !bind(library, "curl_easy_strerror", c.easyStrerror)) {
            c.problem = "libcurl lacks a function this program calls";
            return c;
        }
        c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return loaded;
}

}  // namespace

WebRequests& WebRequests::of(Runtime& rt) {
    if (auto* s = rt.system<WebRequests>()) return *s;
    return rt.addSystem<WebRequests>(rt);
}

WebRequests::WebRequests(Runtime&) {}

// Cancelling first lets running transfers abort, which keeps the joins short. Results still in
// finished_ are dropped without a callback.
WebRequests::~WebRequests() {
    for (auto& r : inFlight_)
        r->cancel();
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that a worker about to sleep cannot miss both the flag and the
        // wake-up.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_)
        t.join();
}

std::shared_ptr<WebRequest> WebRequests::getText(std::string url, Component* owner,
                                                 WebRequest::Callback callback) {
    return start(WebRequest::Kind::Text, std::move(url), owner, std::move(callback));
}

std::shared_ptr<WebRequest> WebRequests::getImage(std::string url, Component* owner,
                                                  WebRequest::Callback callback) {
    return start(WebRequest::Kind::Image, std::move(url), owner, std::move(callback));
}

std::shared_ptr<WebRequest> WebRequests::start(WebRequest::Kind kind, std::string url,
                                               Component* owner, WebRequest::Callback callback) {
    auto request = std::make_shared<WebRequest>(kind, std::move(url), owner, std::move(callback));
    inFlight_.push_back(request);
    {
        std::lock_guard lock(mutex_);
        // The limits are copied into the job, so a later setLimits() leaves it alone and the
        // worker needs no access to limits_.
        queue_.push_back({request, limits_});
        // A thread is added only while there are fewer threads than open requests, this one
        // included. Requests made one after another share a single worker; five at once start
        // four, and the fifth waits in the queue.
        if (workers_.size() < kWorkers && workers_.size() < inFlight_.size())
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return request;
}

void WebRequests::frameStart() {
    // Stop transfers whose requester has gone, so they neither run on nor call back.
    for (auto& r : inFlight_)
        if (r->ownerGone()) r->cancel();
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that callbacks run without the lock: one that starts another request
        // locks mutex_ again in start().
        finished.swap(finished_);
    }
    for (auto& f : finished) {
        // Dropped here, on the main thread, so a callback's captures never die elsewhere.
        std::erase(inFlight_, f.request);
        // An earlier callback in this loop may have destroyed the owner. deliver() then ignores
        // the cancelled request.
        if (f.request->ownerGone()) f.request->cancel();
        f.request->deliver(std::move(f.response));
    }
}

void WebRequests::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so other workers and start() are not held up by a slow server.
        WebResponse response = transfer(job);
        std::lock_guard lock(mutex_);
        // Moving the request leaves this thread without a reference, so it cannot be the one that
        // destroys it.
        finished_.push_back({std::move(job.request), std::move(response)});
    }
}

WebResponse WebRequests::transfer(const Job& job) {
    WebResponse response;
    // This blank response is never seen, because deliver() ignores a cancelled request.
    if (job.request->cancelled()) return response;
    const Curl& lib = curl();
    if (!lib.usable()) {
        response.isNetworkError = true;
        response.error = lib.problem;
        return response;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
        response.isNetworkError = true;
        response.error = "Could not start a web request";
        return response;
    }
    TransferState state{job.request.get(), job.limits.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    lib.easySetopt(curl, CURLOPT_URL, job.request->url().c_str());
    // Only web addresses, also after redirects: a feed must not reach local files.
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its time-outs, which does not suit a process with several
    // threads.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    // Refuses a body whose announced size is too large; onBody() catches those that announce none.
    lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(job.limits.maxBodyBytes));
    lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    lib.easySetopt(curl, CURLOPT_USERAGENT, "Quorvane");
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &state);
    // Progress calls are off by default, and without them onProgress() would never run.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &state);

    CURLcode rc = lib.easyPerform(curl);
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    lib.easyCleanup(curl);

    std::string limitText = "Response body is larger than the limit of " +
                            std::to_string(job.limits.maxBodyBytes) + " bytes";
    // Curl reports a chunk refused by onBody() as a plain write error; overLimit tells that case
    // from others.
    if (rc == CURLE_FILESIZE_EXCEEDED || (rc == CURLE_WRITE_ERROR && state.overLimit)) {
        response.isNetworkError = true;
        response.error = limitText;
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        response.isNetworkError = true;
        response.error = "Request timed out: " + std::string(errorText);
    } else if (rc != CURLE_OK) {
        response.isNetworkError = true;
        response.error = *errorText ? errorText : lib.easyStrerror(rc);
    } else if (response.statusCode >= 400) {
        response.isHttpError = true;
        response.error = "HTTP error " + std::to_string(response.statusCode);
    }
    response.text = std::move(state.body);
    if (response.ok() && job.request->kind() == WebRequest::Kind::Image) {
        response.texture = decodeImage(response.text, job.limits.maxImageSide, response.error);
        if (!response.texture) response.isNetworkError = true;
    }
    // Drops partial bodies and undecodable images, but keeps the body of an HTTP error page for
    // the caller.
    if (response.isNetworkError) response.text.clear();
    return response;
}

}  // namespace qv
