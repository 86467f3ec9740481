/*
 * Answers HTTP requests on a loopback port chosen by the system. An acceptor thread takes
 * connections and starts a serving thread for each, which reads the request head, looks the path
 * up in the route table and writes the reply. The table is shared under a mutex, while stopping_
 * is polled by the waiting loops so that shutdown is quick.
 */
#include "tests/services/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace qvtest {

namespace {

// Port 0 lets the kernel pick a free port, and getsockname reads the choice back into port. The
// socket is bound but not yet listening.
int boundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("test server: bind failed");
    socklen_t length = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    port = ntohs(addr.sin_port);
    return fd;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL keeps a client that has hung up
// from killing the test process with SIGPIPE.
void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

TestHttpServer::TestHttpServer() {
    listenFd_ = boundSocket(port_);
    listen(listenFd_, 16);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The acceptor is joined first because it appends to connections_; only then is the vector stable
// enough to walk.
TestHttpServer::~TestHttpServer() {
    stopping_ = true;
    acceptor_.join();
    for (auto& t : connections_)
        t.join();
    close(listenFd_);
}

int TestHttpServer::closedPort() {
    int port = 0;
    int fd = boundSocket(port);
    close(fd);
    return port;
}

void TestHttpServer::route(const std::string& path, Route r) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(r);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout lets the loop notice stopping_ even when nobody connects.
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /slow HTTP/1.1" start is 4 and end is 9, giving "/slow". With no space at all, npos
    // + 1 wraps to 0, which the start > 0 test catches.
    size_t start = request.find(' ') + 1, end = request.find(' ', start);
    std::string path =
        start > 0 && end != std::string::npos ? request.substr(start, end - start) : "";
    Route r{404, "no such page"};
    {
        // The route is copied under the lock, so the delay and the sending below don't block other
        // connections.
        std::lock_guard lock(mutex_);
        if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
    while (std::chrono::steady_clock::now() < until && !stopping_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!stopping_) {
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Status\r\n" +
                           "Connection: close\r\n" + r.extraHeaders;
        if (r.sendLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        sendAll(fd, head + "\r\n" + r.body);
        ++answered_;
    }
    close(fd);
}

}  // namespace qvtest
