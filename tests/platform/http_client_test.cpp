// HTTP GET on the worker thread: results arrive only through Pump() on the main thread,
// and every failure (missing file, HTTP error, hang, oversized body, refused scheme,
// network off) ends as error text with an empty body.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "http_test_server.h"
#include "platform/services/Http.h"
#include "platform/services/Network.h"
#include "store_temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Drives the HTTP client against local files and a loopback server, with a fresh client, network
// switch and temporary folder for each test. A test calls Get, keeps the shared response, and
// pumps until its done flag is set; only then does it read status, error and body. The client is
// built last from the network object and so is destroyed first, before the network and the folder
// its requests may still use.
class HttpClientTest : public ::testing::Test {
 protected:
  // Pumps like the main loop until the response is delivered (a guard stops a stuck test).
  void PumpUntilDone(const std::shared_ptr<const HttpResponse>& response) {
    // Far longer than the timeout a test sets, such as 0.3 s, so the client's own limit ends the
    // request first.
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!response->done && std::chrono::steady_clock::now() < giveUp) {
      _client->Pump();
      std::this_thread::sleep_for(1ms);
    }
    // A fatal assertion returns from this helper only; the calling test carries on to its own
    // checks.
    ASSERT_TRUE(response->done) << "request never delivered";
  }

  std::string FileUrl(const std::string& name, const std::string& contents) {
    const auto file = _dir.Path() / name;
    // The unnamed stream closes at the end of this statement, so the contents are on disk before
    // the URL is handed out.
    std::ofstream(file, std::ios::binary) << contents;
    return "file://" + file.string();
  }

  StoreTempDir _dir;
  Network _network;
  std::unique_ptr<HttpClient> _client = std::make_unique<HttpClient>(_network);
};

TEST_F(HttpClientTest, DeliversOnlyThroughPumpOnTheCallingThread) {
  const std::string url = FileUrl("config.json", "{\"version\": 3}");
  std::thread::id calledOn;
  int calls = 0;
  auto response = _client->Get(url, [&](const HttpResponse& r) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_TRUE(r.done);
  });
  // Gives the worker time to finish the small file, so a response still not done shows that
  // delivery waits for Pump.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(response->done);
  EXPECT_EQ(calls, 0);
  PumpUntilDone(response);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(response->error, "");
  EXPECT_EQ(response->body, "{\"version\": 3}");
  EXPECT_EQ(_client->InFlight(), 0u);
}

TEST_F(HttpClientTest, ConcurrentRequestsKeepTheirOwnBodies) {
  std::vector<std::shared_ptr<const HttpResponse>> responses;
  // Body i is i * 1000 copies of its own letter, from an empty file for 0 to 7000 times 'h' for 7,
  // so a mixed-up or cut body can't match.
  for (int i = 0; i < 8; ++i) responses.push_back(_client->Get(FileUrl("f" + std::to_string(i), std::string(i * 1000, 'a' + i))));
  for (int i = 0; i < 8; ++i) {
    PumpUntilDone(responses[i]);
    EXPECT_EQ(responses[i]->body, std::string(i * 1000, 'a' + i)) << i;
  }
}

TEST_F(HttpClientTest, ServerAnswersAreReadWithTheirStatus) {
  struct Case {
    const char* reply;
    long status;
    bool failed;
    const char* body;
  };
  // An HTTP error keeps its status but loses its body, as with "gone" after the 404; a reply that
  // isn't HTTP leaves the status at 0.
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", 200, false, "hello"},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngone", 404, true, ""},
      {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 500, true, ""},
      {"not http at all", 0, true, ""},
  };
  for (const Case& c : cases) {
    // A server has one fixed reply, so each case starts its own, and its thread is joined at the
    // end of the pass.
    HttpTestServer server(EServerMode::Reply, c.reply);
    auto response = _client->Get(server.Url("/AdsInfo.txt"));
    PumpUntilDone(response);
    EXPECT_EQ(response->status, c.status) << c.reply;
    EXPECT_EQ(!response->error.empty(), c.failed) << c.reply << " -> " << response->error;
    EXPECT_EQ(response->body, c.body) << c.reply;
  }
}

TEST_F(HttpClientTest, AHangingServerEndsInATimeout) {
  HttpTestServer server(EServerMode::Hang);
  auto response = _client->Get(server.Url(), {}, HttpLimits{.timeout_s = 0.3});
  PumpUntilDone(response);
  EXPECT_NE(response->error.find("timed out"), std::string::npos) << response->error;
  EXPECT_EQ(response->body, "");
}

TEST_F(HttpClientTest, OversizedBodiesAreCutOff) {
  HttpTestServer server(EServerMode::Endless);
  const std::string expected = "response larger than 100000 bytes";
  const HttpLimits limits{.maxBodyBytes = 100000};
  // This reply has no Content-Length, so the limit has to act on the bytes as they arrive.
  auto streamed = _client->Get(server.Url(), {}, limits);
  auto file = _client->Get(FileUrl("big.json", std::string(100001, 'b')), {}, limits);
  // The limit itself is allowed: 100000 bytes pass, while 100001 in the file above fail.
  auto fits = _client->Get(FileUrl("fits.json", std::string(100000, 'b')), {}, limits);
  PumpUntilDone(streamed);
  PumpUntilDone(file);
  PumpUntilDone(fits);
  EXPECT_EQ(streamed->error, expected);
  EXPECT_EQ(streamed->body, "");
  EXPECT_EQ(file->error, expected);
  EXPECT_EQ(fits->error, "");
  EXPECT_EQ(fits->body.size(), 100000u);
}

TEST_F(HttpClientTest, RefusedSchemesAndRedirectsAreNotFetched) {
  const std::string secret = FileUrl("secret.txt", "private");
  // The redirect points at a file that exists and that the client would read if asked directly, so
  // an error here means the redirect was not followed.
  HttpTestServer redirect(EServerMode::Reply,
                          "HTTP/1.1 302 Found\r\nLocation: " + secret + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  for (const std::string& url : {redirect.Url(), std::string("dict://127.0.0.1/"), std::string("ftp://127.0.0.1/"),
                                 std::string("file://") + (_dir.Path() / "missing.json").string(), std::string("")}) {
    auto response = _client->Get(url);
    PumpUntilDone(response);
    EXPECT_FALSE(response->error.empty()) << url;
    EXPECT_EQ(response->body, "") << url;
  }
}

TEST_F(HttpClientTest, NetworkOffFailsWithoutSending) {
  _network.SetForcedOffline(true);
  int calls = 0;
  // The file exists, so the error can come only from the switch. Even this refusal waits for Pump
  // before the callback runs.
  auto response = _client->Get(FileUrl("config.json", "{}"), [&](const HttpResponse&) { ++calls; });
  EXPECT_FALSE(response->done);
  PumpUntilDone(response);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(response->error, "network is off");
  EXPECT_EQ(response->body, "");
}

TEST_F(HttpClientTest, ShuttingDownDropsRequestsInFlight) {
  HttpTestServer server(EServerMode::Hang);
  int calls = 0;
  auto response = _client->Get(server.Url(), [&](const HttpResponse&) { ++calls; });
  std::this_thread::sleep_for(50ms);
  // Destroys the client while the server still holds the request. The test's shared pointer keeps
  // the response readable, and the callback must not run because it refers to the local counter.
  _client.reset();
  EXPECT_FALSE(response->done);
  EXPECT_EQ(calls, 0);
}

}  // namespace
