#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web request tests: fixed routes, one thread a
// connection, stopped and joined by its destructor.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

struct Route {
    int status = 200;
    std::string body;
    int delayMs = 0;           // wait before answering
    bool sendLength = true;    // false: no Content-Length, the body ends when the socket closes
    std::string extraHeaders;  // each ending in \r\n
};

class TestHttpServer {
  public:
    TestHttpServer();
    ~TestHttpServer();

    void route(const std::string& path, Route r);
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    // Answers fully written so far.
    int answered() const { return answered_; }

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace qvtest
