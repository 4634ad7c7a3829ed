#include "screens/member/WDRPersonalTravelNoteListController.h"

#include "pages/WDRPagePayloads.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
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
  addButton->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { add(); });
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(addButton));

  table_ = std::make_shared<ui::TableView>(root->bounds());
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  empty_ = std::make_shared<ui::Label>(ui::Rect(20, 20, root->bounds().width() - 40, 44));
  empty_->setNumberOfLines(2);
  empty_->setFont(ui::Font::system(14));
  empty_->setTextColor(palette::kHint);
  empty_->setBackgroundColor(ui::kClear);
  empty_->setText(kEmpty);
  empty_->setHidden(true);
  root->addSubview(empty_);
}

void WDRPersonalTravelNoteListController::viewWillAppear(bool) {
  ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
  auto& services = app_.services<PersonalServices>();
  load_.run(
      [member = services.currentMember, list = services.travelNotes] {
        auto who = member ? member() : std::nullopt;
        return who && list ? list(*who) : std::vector<WDRPersonTravel>{};
      },
      [this](std::vector<WDRPersonTravel> notes) {
        ui::removeWaitView();
        show(std::move(notes));
      },
      [this] {
        ui::removeWaitView();
        show({});
      });
}

void WDRPersonalTravelNoteListController::show(std::vector<WDRPersonTravel> notes) {
  notes_ = std::move(notes);
  table_->setHidden(notes_.empty());
  empty_->setHidden(!notes_.empty());
  table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> WDRPersonalTravelNoteListController::cellForRow(ui::TableView& table,
                                                                                   ui::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::CellStyle::Default, kCellIdentifier);
  cell->textLabel().setText(notes_.at(static_cast<std::size_t>(indexPath.row)).title.value_or(""));
  cell->textLabel().setTextColor(palette::kHint);
  cell->setAccessoryType(ui::Accessory::DisclosureIndicator);
  return cell;
}

void WDRPersonalTravelNoteListController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  const auto& note = notes_.at(static_cast<std::size_t>(indexPath.row));
  auto detail = std::make_shared<WDRPersonalTravelNoteInfoController>(
      WDRPagePayloads::personalTravelNote(note.title, note.content));
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void WDRPersonalTravelNoteListController::add() {
  auto screen = std::make_shared<WDRAddPersonalTravelNoteController>(app_);
  auto nav = std::make_shared<ui::NavigationController>(screen);
  presentModalViewController(nav, true);
}

}  // namespace wandora
