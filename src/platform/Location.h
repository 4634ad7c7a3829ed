#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Desired accuracies in metres; the two negative values are the platform's
// "best for navigation" and "best" levels.
inline constexpr double kLocationAccuracyBestForNavigation = -2.0;
inline constexpr double kLocationAccuracyBest = -1.0;
inline constexpr double kLocationAccuracyNearestTenMeters = 10.0;
inline constexpr double kLocationAccuracyHundredMeters = 100.0;
inline constexpr double kLocationAccuracyKilometer = 1000.0;
inline constexpr double kDistanceFilterNone = -1.0;

struct Location {
  double latitude = 0.0;
  double longitude = 0.0;
  double altitude = 0.0;
  double horizontalAccuracy = 5.0;  // negative: position invalid
  double course = -1.0;
  double speed = -1.0;
  double timestamp = 0.0;  // clock seconds

  // Great-circle distance in metres (haversine on a sphere of 6,371,008.8 m,
  // the mean Earth radius).
  double distanceFrom(const Location& other) const;
};

double geodesicDistance(double lat1, double lon1, double lat2, double lon2);

struct Heading {
  double magneticHeading = 0.0;
  double trueHeading = 0.0;
  double headingAccuracy = 5.0;
  double timestamp = 0.0;
};

enum class LocationError {
  LocationUnknown = 0,  // temporarily no position
  Denied = 1,           // the user refused location services
  Network = 2,
  HeadingFailure = 3,
};

class LocationManager;

class LocationManagerDelegate {
 public:
  virtual ~LocationManagerDelegate() = default;
  virtual void didUpdateToLocation(LocationManager&, const Location& newLocation,
                                   const std::optional<Location>& oldLocation) {
    (void)newLocation;
    (void)oldLocation;
  }
  virtual void didUpdateHeading(LocationManager&, const Heading&) {}
  virtual void didFailWithError(LocationManager&, LocationError) {}
};

class LocationSource;

// A location-service client. Updates reach the delegate on the interface
// thread; a position closer than the distance filter to the last one
// delivered is not passed on.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
 public:
  explicit LocationManager(std::shared_ptr<LocationSource> source);
  ~LocationManager();

  void setDelegate(LocationManagerDelegate* delegate) { delegate_ = delegate; }
  LocationManagerDelegate* delegate() const { return delegate_; }

  double desiredAccuracy = kLocationAccuracyBest;
  double distanceFilter = kDistanceFilterNone;
  double headingFilter = 1.0;

  void startUpdatingLocation();
  void stopUpdatingLocation();
  void startUpdatingHeading();
  void stopUpdatingHeading();
  bool isUpdatingLocation() const { return updatingLocation_; }
  bool isUpdatingHeading() const { return updatingHeading_; }
  const std::optional<Location>& location() const { return last_; }

  // Called by the source on the interface thread.
  void deliver(const Location& location);
  void deliverHeading(const Heading& heading);
  void deliverError(LocationError error);

 private:
  std::shared_ptr<LocationSource> source_;
  LocationManagerDelegate* delegate_ = nullptr;
  std::optional<Location> last_;
  bool updatingLocation_ = false;
  bool updatingHeading_ = false;
};

// Where positions come from: the simulated source here, QtPositioning in the
// desktop shell. Sources call the managers on the interface thread.
class LocationSource {
 public:
  virtual ~LocationSource() = default;
  virtual void attach(LocationManager* manager);
  virtual void detach(LocationManager* manager);
  // The last position the source knows, if any.
  virtual std::optional<Location> lastKnown() const;

 protected:
  std::vector<LocationManager*> attachedManagers() const;
  void remember(const Location& location);

 private:
  mutable std::mutex mutex_;
  std::vector<LocationManager*> managers_;
  std::optional<Location> lastKnown_;
};

class MainLoop;

// Positions fed by tests or replayed from a track: a fixed point, or a list of
// points delivered one per `interval` seconds by main-loop timers.
class SimulatedLocationSource final : public LocationSource {
 public:
  explicit SimulatedLocationSource(std::shared_ptr<MainLoop> loop);
  ~SimulatedLocationSource() override;

  // Deliver now (must be called on the interface thread).
  void deliver(const Location& location);
  void deliverHeading(const Heading& heading);
  void deliverError(LocationError error);

  // A fixed position, delivered to every manager when it starts updating.
  void setFixedPosition(std::optional<Location> location);
  void attach(LocationManager* manager) override;

  // Replays points, one every interval seconds.
  void replay(std::vector<Location> track, double intervalSeconds);
  void stopReplay();

 private:
  std::shared_ptr<MainLoop> loop_;
  std::optional<Location> fixed_;
  std::vector<Location> track_;
  std::size_t trackIndex_ = 0;
  std::uint64_t replayTimer_ = 0;
};

}  // namespace platform
