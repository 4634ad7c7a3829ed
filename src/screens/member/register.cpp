/*
 * Registers a factory for each member screen under its name in screens. Each factory makes a new
 * controller bound to the app context. Most ignore their arguments; the log-in factory receives
 * typed LoginArguments and passes them on whole, and the registration and collection factories
 * pass on only args.opener.
 */
#include "screens/member/register.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/WDRMemberCenterController.h"
#include "screens/member/WDRMemberLoginViewController.h"
#include "screens/member/WDRMemberRegViewController.h"
#include "screens/member/WDRMemberViewController.h"
#include "screens/member/WDRPersonCollectionController.h"
#include "screens/member/WDRPersonMyFavorController.h"
#include "screens/member/WDRPersonalCommentListController.h"
#include "screens/member/WDRPersonalNoteListController.h"
#include "screens/member/WDRPersonalTravelNoteListController.h"
#include "screens/member/WDRSuggestController.h"

namespace wandora {

void registerMemberScreens(ScreenRegistry& registry) {
  registry.add(screens::kMemberCenter, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRMemberCenterController>(app);
  });
  // The typed add hands the factory LoginArguments instead of the generic ScreenArguments.
  registry.add<LoginArguments>(screens::kMemberLogin, [](AppContext& app, const LoginArguments& args) {
    return std::make_shared<WDRMemberLoginViewController>(app, args);
  });
  // The opener is the screen to return to once the new member is logged in.
  registry.add(screens::kMemberReg, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRMemberRegViewController>(app, args.opener);
  });
  registry.add(screens::kMemberView, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRMemberViewController>(app);
  });
  registry.add(screens::kPersonMyFavor, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRPersonMyFavorController>(app);
  });
  // A page of the home screen, which opens it with itself as the opener.
  registry.add(screens::kPersonCollection, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRPersonCollectionController>(app, args.opener);
  });
  registry.add(screens::kPersonalCommentList, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRPersonalCommentListController>(app);
  });
  registry.add(screens::kPersonalNoteList, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRPersonalNoteListController>(app);
  });
  registry.add(screens::kPersonalTravelNoteList, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRPersonalTravelNoteListController>(app);
  });
  registry.add(screens::kSuggest, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRSuggestController>(app);
  });
}

}  // namespace wandora
