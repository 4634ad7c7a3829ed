// Requests from outside that the guide server must withstand, sent over raw
// sockets so that nothing normalises or completes them on the way.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "../GuideServerProcess.h"
#include "RawHttp.h"
#include "platform/HttpClient.h"
#include "platform/testing/TestContext.h"

namespace wandora::testing {
namespace {

namespace fs = std::filesystem;

class GuideServerProbeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<GuideServerProcess>(); }
  static void TearDownTestSuite() {
    server_.reset();
    std::printf("guide-server probes: tried %d, held %d\n", tried_, held_);
  }

  static int port() {
    const auto& base = server_->base();  // http://127.0.0.1:<port>/
    return std::stoi(base.substr(base.rfind(':') + 1));
  }

  // Sends raw bytes on a new connection and returns the answer.
  static std::string exchange(const std::string& request) {
    RawConnection connection(port());
    connection.send(request);
    return connection.receive();
  }

  static std::string get(const std::string& target, const std::string& headers = "") {
    return exchange("GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers + "\r\n");
  }

  static std::string post(const std::string& target, const std::string& body) {
    return exchange("POST " + target +
                    " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: "
                    "application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
  }

  // Counts a probe for the closing figure; a probe holds when all its
  // expectations held.
  static void probe(bool held) {
    ++tried_;
    if (held) ++held_;
  }

  static std::unique_ptr<GuideServerProcess> server_;
  static int tried_;
  static int held_;
  platform::testing::TestContext context_;
};

std::unique_ptr<GuideServerProcess> GuideServerProbeTest::server_;
int GuideServerProbeTest::tried_ = 0;
int GuideServerProbeTest::held_ = 0;

std::string packageName(const GuideServerProcess& server) {
  for (const auto& entry : fs::directory_iterator(server.dataDir() / "site" / "api")) {
    if (entry.path().extension() == ".zip") return entry.path().filename().string();
  }
  return "hangzhou.zip";
}

TEST_F(GuideServerProbeTest, PathsThatLeaveTheFileAreasOrHoldANulAreRefused) {
  ASSERT_TRUE(fs::exists(server_->dataDir() / "guide.sqlite"));
  const std::string zip = packageName(*server_);
  ASSERT_EQ(RawConnection::status(get("/site/api/" + zip)), 200);
  struct Case {
    std::string target;
    int status;
  };
  const Case cases[] = {
      {"/site/../guide.sqlite", 404},
      {"/site/api/../../guide.sqlite", 404},
      {"/site/%2e%2e/guide.sqlite", 404},
      {"/dimg/..%2fguide.sqlite", 404},
      {"/dimg/img/..%2f..%2f..%2fguide.sqlite", 404},
      {"/site/api/" + zip + "%00.png", 400},
      {"/dimg/%00", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const auto answer = get(c.target);
    EXPECT_EQ(RawConnection::status(answer), c.status);
    EXPECT_EQ(answer.find("SQLite format"), std::string::npos);
    probe(RawConnection::status(answer) == c.status && answer.find("SQLite format") == std::string::npos);
  }
}

TEST_F(GuideServerProbeTest, MalformedRangesNeverFailTheServer) {
  const std::string target = "/site/api/" + packageName(*server_);
  const auto whole = get(target);
  ASSERT_EQ(RawConnection::status(whole), 200);
  struct Case {
    const char* range;
    int status;
  };
  // The HTTP library refuses a Range it cannot parse with 416 before the file
  // area sees it; what it passes on, the file area answers without failing.
  const Case cases[] = {
      {"bytes=0-5", 206},
      {"bytes=-5", 206},
      {"bytes=0-1,5-6", 200},  // several ranges: the whole file
      {"bytes=99999999999999999999999-", 416},
      {"bytes=-99999999999999999999999", 416},
      {"bytes=0-99999999999999999999999", 416},
      {"bytes=abc", 416},
      {"bytes=5-2", 416},
      {"bytes=--1", 416},
      {"bytes=+5-", 416},
      {"items=0-5", 416},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    const auto answer = get(target, std::string("Range: ") + c.range + "\r\n");
    EXPECT_EQ(RawConnection::status(answer), c.status);
    EXPECT_EQ(answer.find("EXCEPTION"), std::string::npos);
    probe(RawConnection::status(answer) == c.status && answer.find("EXCEPTION") == std::string::npos);
  }
}

TEST_F(GuideServerProbeTest, TextThatIsNotUtf8IsRefusedAndNeverStored) {
  const std::string comment = "/api/comment!commentSave.action";
  const std::string list = "/api/comment!comList.action";
  for (const std::string bad : {"%FF%FE", "a%C0%AF", "%ED%A0%80", "%F4%90%80%80", "%E6%B8"}) {
    SCOPED_TRACE(bad);
    const auto answer = post(comment,
                             "comment.member.id=1&comment.targetId=1001&comment.evaLevel=3&"
                             "comment.commentType=1&comment.content=" +
                                 bad);
    EXPECT_EQ(RawConnection::status(answer), 400);
    EXPECT_EQ(answer.find("EXCEPTION"), std::string::npos);
    const auto query = get(list + "?targetId=1001&ct=1&cp=0&content=" + bad);
    EXPECT_EQ(RawConnection::status(query), 400);
    probe(RawConnection::status(answer) == 400 && RawConnection::status(query) == 400);
  }
  const auto after = post(list, "targetId=1001&ct=1&cp=0");
  EXPECT_EQ(RawConnection::status(after), 200);
  probe(RawConnection::status(after) == 200);
}

TEST_F(GuideServerProbeTest, ATravelNoteOfAThousandCharactersFitsAndHugeBodiesAre413) {
  std::string content;
  for (int i = 0; i < 1000; ++i)
    content += "%E6%B8%B8";  // "游", sent as the client sends it
  const auto note = post("/api/travel_note!add.action",
                         "travelNote.member.id=1&travelNote.city.id=261&travelNote.title=%E9%95%BF%E6%B8%B8&"
                         "travelNote.content=" +
                             content);
  EXPECT_EQ(RawConnection::status(note), 200);
  EXPECT_NE(note.find("\"result\":1"), std::string::npos);
  probe(RawConnection::status(note) == 200 && note.find("\"result\":1") != std::string::npos);

  // Announced far above the limit: refused before the body is read.
  RawConnection huge(port());
  huge.send(
      "POST /api/comment!commentSave.action HTTP/1.1\r\nHost: x\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 104857600\r\n\r\nabc");
  const auto refused = huge.receive();
  EXPECT_EQ(RawConnection::status(refused), 413);
  probe(RawConnection::status(refused) == 413);
}

TEST_F(GuideServerProbeTest, PostWithoutContentLengthIsAnsweredNotHeld) {
  RawConnection connection(port());
  connection.send(
      "POST /api/comment!commentSave.action HTTP/1.1\r\nHost: x\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\n\r\ncomment.content=x");
  // The connection stays open: the server must not wait for it to close.
  const auto answer = connection.receive(std::chrono::seconds(10));
  EXPECT_EQ(RawConnection::status(answer), 411);
  probe(RawConnection::status(answer) == 411);
}

// Idle and slow connections only cost a thread each: an ordinary request is
// still answered while they are held.
TEST_F(GuideServerProbeTest, HeldAndSlowConnectionsDoNotStopOrdinaryRequests) {
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 200; ++i)
    idle.push_back(std::make_unique<RawConnection>(port()));
  std::atomic<bool> stop{false};
  std::vector<std::thread> slow;
  for (int i = 0; i < 16; ++i) {
    slow.emplace_back([&] {
      RawConnection connection(port());
      const std::string header = "GET /site/api/x HTTP/1.1\r\nHost: x\r\nX-Slow: ";
      for (std::size_t k = 0; !stop && k < 1000; ++k) {
        if (!connection.send(std::string(1, k < header.size() ? header[k] : 'a'))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The client's own time-out bounds the wait: a server that cannot answer fails here.
  const auto answer = platform::http().post(server_->api() + "city!jsonList.action", "", 8.0);
  EXPECT_TRUE(answer.transportOk()) << answer.error.value_or("");
  EXPECT_EQ(answer.status, 200);
  probe(answer.status == 200);
  stop = true;
  for (auto& thread : slow)
    thread.join();
}

// More connections than the server has threads, each sending its headers a
// byte at a time: their heads are overdue after a few seconds, the server
// ends them and an ordinary request is answered again. Without the deadline
// the slow clients would keep every thread for as long as they liked.
TEST_F(GuideServerProbeTest, SlowHeadersAreEndedAndFreeTheirThreads) {
  constexpr int kSlow = 300;  // beyond the server's 256 connection threads
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlow; ++i)
    slow.push_back(std::make_unique<RawConnection>(port()));
  std::atomic<bool> stop{false};
  std::atomic<int> ended{0};
  std::thread dribble([&] {
    const std::string header = "GET /site/api/x HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    std::vector<bool> open(kSlow, true);
    for (std::size_t k = 0; !stop && k < 200; ++k) {
      for (int i = 0; i < kSlow; ++i) {
        if (open[i] && !slow[i]->send(std::string(1, k < header.size() ? header[k] : 'a'))) {
          open[i] = false;
          ++ended;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto answer = platform::http().post(server_->api() + "city!jsonList.action", "", 20.0);
  EXPECT_TRUE(answer.transportOk()) << answer.error.value_or("");
  EXPECT_EQ(answer.status, 200);
  // Every slow connection is ended by the server, none is kept.
  for (int wait = 0; wait < 150 && ended < kSlow; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ended.load(), kSlow);
  probe(answer.status == 200 && ended == kSlow);
  stop = true;
  dribble.join();
}

// The same for bodies: more connections than the server has threads send a
// whole head announcing a body, then the body a byte at a time. Their bodies
// are overdue after the body deadline, the server ends them and an ordinary
// request is answered again.
TEST_F(GuideServerProbeTest, SlowBodiesAreEndedAndFreeTheirThreads) {
  constexpr int kSlow = 300;  // beyond the server's 256 connection threads
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlow; ++i) {
    slow.push_back(std::make_unique<RawConnection>(port()));
    slow.back()->send(
        "POST /api/comment!comList.action HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\n");
  }
  std::atomic<bool> stop{false};
  std::atomic<int> ended{0};
  std::thread dribble([&] {
    std::vector<bool> open(kSlow, true);
    for (std::size_t k = 0; !stop && k < 200; ++k) {
      for (int i = 0; i < kSlow; ++i) {
        if (open[i] && !slow[i]->send("a")) {
          open[i] = false;
          ++ended;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto answer = platform::http().post(server_->api() + "city!jsonList.action", "", 25.0);
  EXPECT_TRUE(answer.transportOk()) << answer.error.value_or("");
  EXPECT_EQ(answer.status, 200);
  for (int wait = 0; wait < 250 && ended < kSlow; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ended.load(), kSlow) << "every slow body is ended by the server";
  probe(answer.status == 200 && ended == kSlow);
  stop = true;
  dribble.join();
}

// Bodies whose end the server cannot know for sure are refused before they
// are read: two different Content-Length headers (400) and chunks (411),
// valid or not. The same length given twice is one length.
TEST_F(GuideServerProbeTest, BodiesOfUncertainLengthAreRefused) {
  const std::string head =
      "POST /api/comment!comList.action HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\n";
  const std::string body = "targetId=1001&ct=1&cp=0";
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  struct Case {
    const char* label;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"two different lengths", head + length + "Content-Length: 5\r\n\r\n" + body, 400},
      {"two different lengths, shorter first", head + "Content-Length: 5\r\n" + length + "\r\n" + body, 400},
      {"the same length twice", head + length + length + "\r\n" + body, 200},
      {"valid chunks", head + "Transfer-Encoding: chunked\r\n\r\n17\r\n" + body + "\r\n0\r\n\r\n", 411},
      {"chunk size not hex", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + body + "\r\n0\r\n\r\n", 411},
      {"chunk longer than its size",
       head + "Transfer-Encoding: chunked\r\n\r\n5\r\n" + body + "\r\n0\r\n\r\n", 411},
      {"chunks and a length",
       head + length + "Transfer-Encoding: chunked\r\n\r\n17\r\n" + body + "\r\n0\r\n\r\n", 411},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto answer = exchange(c.request);
    EXPECT_EQ(RawConnection::status(answer), c.status) << answer.substr(0, 200);
    probe(RawConnection::status(answer) == c.status);
  }
}

// Requests sent one after the other without waiting (pipelined) are each
// answered, or the server says it closes the connection ("Connection: close",
// so the client sends the rest again) and closes it; it never leaves a
// request unanswered on a connection it keeps open.
TEST_F(GuideServerProbeTest, PipelinedRequestsAreAnsweredOrTheConnectionIsClosedSaying) {
  RawConnection connection(port());
  std::string requests;
  for (int i = 0; i < 4; ++i)
    requests += "GET /site/api/absent-" + std::to_string(i) + ".json HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_TRUE(connection.send(requests));
  const auto received = connection.receiveUntilClosed(std::chrono::seconds(8));
  std::size_t answers = 0;
  for (auto at = received.bytes.find("HTTP/1.1 "); at != std::string::npos;
       at = received.bytes.find("HTTP/1.1 ", at + 1))
    ++answers;
  const auto lastAnswer =
      received.bytes.substr(std::min(received.bytes.rfind("HTTP/1.1 "), received.bytes.size()));
  const bool saidClose = lastAnswer.find("Connection: close") != std::string::npos;
  EXPECT_GE(answers, 1u);
  EXPECT_TRUE(answers == 4 || (saidClose && received.closed))
      << answers << " answers, closed " << received.closed << ":\n"
      << received.bytes.substr(0, 600);
  probe(answers == 4 || (saidClose && received.closed));
}

// The microblog emulations refuse texts that are not UTF-8 as the guide API
// does, before anything is stored (stored, they would break every later
// answer of the timeline).
TEST_F(GuideServerProbeTest, MicroblogEmulationsRefuseTextThatIsNotUtf8) {
  for (const std::string path :
       {"/sina/statuses/update.json", "/sina/statuses/upload.json", "/tencent/api/t/add",
        "/netease/statuses/update.json", "/netease/friendships/create.json", "/sina/oauth2/access_token"}) {
    SCOPED_TRACE(path);
    const auto answer = post(path, "access_token=x&status=%FF%FE&content=%C0%AF&name=%ED%A0%80");
    EXPECT_EQ(RawConnection::status(answer), 400) << answer.substr(0, 200);
    probe(RawConnection::status(answer) == 400);
  }
  const auto timeline = get("/sina/statuses/user_timeline.json?access_token=x");
  EXPECT_NE(RawConnection::status(timeline), 500);
}

}  // namespace
}  // namespace wandora::testing
