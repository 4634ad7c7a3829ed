/*
 * Tests ScreenRegistry and AppContext. make builds a screen with the factory registered under its
 * name, passing the argument object and the app context. A strict registry throws on an unknown
 * name or on arguments of another type; a non-strict one returns a PlaceholderScreen. services<T>
 * builds T from T::defaults once for each context.
 */
#include "screens/common/ScreenRegistry.h"

#include <gtest/gtest.h>

#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
#include "screens/common/PlaceholderScreen.h"

namespace wandora {
namespace {

struct Detail : ui::ViewController {
  // Records what the factory passed, so the test can check the id and the context.
  explicit Detail(std::int32_t id, AppContext& app) : id(id), app(&app) {}
  std::int32_t id;
  AppContext* app;
};

struct Counter {
  // services<Counter> is expected to start from this value, 7.
  static Counter defaults() { return Counter{7}; }
  int value = 0;
};

TEST(ScreenRegistryTest, ScreensAreMadeWithTheirOwnArgumentsAndTheAppContext) {
  platform::testing::TestContext test;
  AppContext app;
  app.registry().add<RecordArguments>("WDRHotspotsInfoViewController",
                                      [](AppContext& context, const RecordArguments& args) {
                                        return std::make_shared<Detail>(args.recordId, context);
                                      });
  RecordArguments args;
  args.recordId = 42;
  auto screen = std::dynamic_pointer_cast<Detail>(app.registry().make("WDRHotspotsInfoViewController", args));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->id, 42);
  EXPECT_EQ(screen->app, &app);

  // Mistakes are errors while strict (tests, tours)...
  EXPECT_THROW(app.registry().make("WDRNoSuchController"), ScreenRegistryError);
  // The name is known, but PhotoArguments is not the type it was registered with.
  EXPECT_THROW(app.registry().make("WDRHotspotsInfoViewController", PhotoArguments{}), ScreenRegistryError)
      << "arguments of another kind";
  // ... and a stand-in with a warning in a release run.
  app.registry().setStrict(false);
  auto standIn = app.registry().make("WDRNoSuchController");
  ASSERT_TRUE(std::dynamic_pointer_cast<PlaceholderScreen>(standIn));

  // Service tables: made from their defaults once, then shared.
  EXPECT_EQ(app.services<Counter>().value, 7);
  app.services<Counter>().value = 9;
  EXPECT_EQ(app.services<Counter>().value, 9);
  AppContext other;
  // A second context starts again from the defaults.
  EXPECT_EQ(other.services<Counter>().value, 7) << "each app context has its own tables";
}

}  // namespace
}  // namespace wandora
