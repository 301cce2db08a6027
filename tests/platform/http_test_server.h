#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it answers every connection the same way,
// one at a time, on its own thread, until it is destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>

enum class EServerMode {
  Reply,    // sends the fixed reply text, then closes
  Hang,     // reads the request and never answers
  Endless,  // sends a 200 header, then body bytes without end
};

class HttpTestServer {
 public:
  explicit HttpTestServer(EServerMode mode, std::string reply = {}) : _mode(mode), _reply(std::move(reply)) {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_listener, 8) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("test server cannot listen");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    _stop = true;
    _thread.join();
    close(_listener);
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  // Waits until `fd` is readable or the server stops; answers whether it is readable.
  bool WaitReadable(int fd) const {
    pollfd entry{fd, POLLIN, 0};
    while (!_stop) {
      if (poll(&entry, 1, 20) > 0) return true;
    }
    return false;
  }

  bool WaitWritable(int fd) const {
    pollfd entry{fd, POLLOUT, 0};
    while (!_stop) {
      if (poll(&entry, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (WaitReadable(_listener)) {
      const int connection = accept(_listener, nullptr, nullptr);
      if (connection < 0) continue;
      Answer(connection);
      close(connection);
    }
  }

  void Answer(int connection) {
    char request[4096];
    if (!WaitReadable(connection) || recv(connection, request, sizeof request, 0) <= 0) return;
    switch (_mode) {
      case EServerMode::Reply:
        send(connection, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        return;
      case EServerMode::Hang:
        // Holds the connection until the client gives up or the server stops.
        while (WaitReadable(connection) && recv(connection, request, sizeof request, 0) > 0) {
        }
        return;
      case EServerMode::Endless: {
        const std::string header = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        send(connection, header.data(), header.size(), MSG_NOSIGNAL);
        const std::string chunk(16384, 'x');
        while (WaitWritable(connection)) {
          const ssize_t sent = send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
          if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
        }
        return;
      }
    }
  }

  EServerMode _mode;
  std::string _reply;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};
