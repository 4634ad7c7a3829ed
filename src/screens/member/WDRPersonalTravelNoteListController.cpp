/*
 * The member's personal travel notes as a table with an add button. viewDidLoad builds the table
 * through list_ and puts a button at the right of the bar that presents the add screen modally.
 * Each viewWillAppear shows a wait view and has list_ fetch the notes again through load_, asking
 * PersonalServices for the current member and then that member's notes. Choosing a row pushes the
 * note's info screen with a payload made from the row's title and content.
 */
#include "screens/member/WDRPersonalTravelNoteListController.h"

#include "pages/WDRPagePayloads.h"
#include "screens/common/AppContext.h"
#include "screens/common/SkinBackground.h"
#include "screens/member/PersonalServices.h"
#include "screens/member/WDRAddPersonalTravelNoteController.h"
#include "screens/member/WDRPersonalTravelNoteInfoController.h"
#include "server/WDRHelpStrAPI.h"
#include "ui/BackButton.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kTitle = "个人游记列表";
constexpr const char* kEmpty = "温馨提示\n您的游记中尚无内容。";
constexpr const char* kCellIdentifier = "TravelNoteCell";

}  // namespace

WDRPersonalTravelNoteListController::WDRPersonalTravelNoteListController(AppContext& app) : app_(app) {
  setTitle(kTitle);
}

void WDRPersonalTravelNoteListController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  auto addButton = std::make_shared<ui::Button>(ui::Rect(0, 0, 43, 30));
  addButton->setImage(ui::Image::named("032301.png"));
  addButton->setAccessibilityLabel("添加游记");
  // Tapping the bar button runs add().
  addButton->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { add(); });
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(addButton));

  // This controller is passed as the table's delegate, so row taps come back to didSelectRow.
  list_.build(*root, this, kCellIdentifier, 44, 2, kEmpty);
}

void WDRPersonalTravelNoteListController::viewWillAppear(bool) {
  ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
  auto& services = app_.services<PersonalServices>();
  // The two service entries are captured by value, so the fetch holds its own copies of the
  // functions. A missing member entry, no current member or a missing list entry each give an
  // empty list instead of a failure.
  list_.fetch(load_, [member = services.currentMember, list = services.travelNotes] {
    auto who = member ? member() : std::nullopt;
    return who && list ? list(*who) : std::vector<WDRPersonTravel>{};
  });
}

void WDRPersonalTravelNoteListController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  // The row is deselected first, so it is no longer highlighted when the detail screen is popped.
  table.deselectRow(indexPath);
  const auto& note = list_.at(indexPath);
  // The info screen gets the note as one payload string built from its title and content, not the
  // WDRPersonTravel record.
  auto detail = std::make_shared<WDRPersonalTravelNoteInfoController>(
      WDRPagePayloads::personalTravelNote(note.title, note.content));
  // Outside a navigation controller the tap only deselects the row.
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void WDRPersonalTravelNoteListController::add() {
  auto screen = std::make_shared<WDRAddPersonalTravelNoteController>(app_);
  // The add screen gets a navigation controller of its own, so it has a bar while presented
  // modally.
  auto nav = std::make_shared<ui::NavigationController>(screen);
  presentModalViewController(nav, true);
}

}  // namespace wandora
