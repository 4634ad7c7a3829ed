#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Json.h"
#include "testing/LocalHttpServer.h"

namespace wandora::testing {

// A guide server's check-in calls for one activity (id 1, three points in
// Hangzhou, 20-metre radius) and one member (id 42), enough for the screens
// to sign in by code and by position and to be given a prize. It records the
// calls it was sent.
class SigninServer {
 public:
  struct Point {
    int id;
    const char* name;
    double latitude, longitude;
  };
  static constexpr int kMember = 42;
  static constexpr int kActivity = 1;
  static inline const std::vector<Point> kPoints = {{101, "断桥残雪", 30.2590, 120.1490},
                                                    {102, "平湖秋月", 30.2530, 120.1440},
                                                    {103, "苏堤春晓", 30.2440, 120.1400}};

  SigninServer();
  std::string api() const { return http_.url("/api/"); }
  // How many times the action was called ("signByCode", "signByGPS", ...).
  int calls(const std::string& action);
  // The last value of a parameter sent to the action.
  std::string sent(const std::string& action, const std::string& name);
  void sign(int point);
  // Forgets every sign-in and every recorded call.
  void reset();
  // Every request fails with HTTP 500 from now on.
  void breakDown() { broken_ = true; }

 private:
  std::string answer(const std::string& action, const std::multimap<std::string, std::string>& params);

  LocalHttpServer http_;
  std::mutex mutex_;
  std::map<std::string, int> calls_;
  std::map<std::string, std::multimap<std::string, std::string>> sent_;
  std::set<int> signed_;
  bool broken_ = false;
};

}  // namespace wandora::testing
