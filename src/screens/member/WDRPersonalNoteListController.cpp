#include "screens/member/WDRPersonalNoteListController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/SkinBackground.h"
#include "screens/member/PersonalServices.h"
#include "screens/member/WDRPersonalNoteInfoController.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kTitle = "个人攻略列表";
constexpr const char* kHint = "［功能说明］编辑个性攻略，满足您的个性化需求！";
constexpr const char* kCellIdentifier = "PersonalNoteCell";

}  // namespace

WDRPersonalNoteListController::WDRPersonalNoteListController(AppContext& app) : app_(app) {
  setTitle(kTitle);
}

std::string WDRPersonalNoteListController::emptyHint(const std::string& webSite) {
  return std::string("温馨提示\n") +
         "您的攻略中尚无内容，请登录漫途客官方网站进行添加，漫途客官方网站地址为：\n" + webSite +
         "\n。登录成功后，在“用户中心”中对我的攻略进行添加，以及修改删除等操作。";
}

void WDRPersonalNoteListController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  table_ = std::make_shared<ui::TableView>(root->bounds());
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  hint_ = std::make_shared<ui::Label>(ui::Rect(20, 20, root->bounds().width() - 40, 140));
  hint_->setFont(ui::Font::system(14));
  hint_->setTextColor(palette::kHint);
  hint_->setNumberOfLines(6);
  hint_->setBackgroundColor(ui::kClear);
  hint_->setText(emptyHint(WDRSysConfig::getWebSite().value_or("")));
  hint_->setHidden(true);
  root->addSubview(hint_);

  ui::showWaitView(std::string(kHint));
  load_.run(
      [list = app_.services<PersonalServices>().personalNotes] {
        return list ? list() : std::vector<WDRPersonalNote>{};
      },
      [this](std::vector<WDRPersonalNote> notes) {
        ui::removeWaitView();
        show(std::move(notes));
      },
      [this] {
        ui::removeWaitView();
        show({});
      });
}

void WDRPersonalNoteListController::show(std::vector<WDRPersonalNote> notes) {
  notes_ = std::move(notes);
  table_->setHidden(notes_.empty());
  hint_->setHidden(!notes_.empty());
  table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> WDRPersonalNoteListController::cellForRow(ui::TableView& table,
                                                                             ui::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::CellStyle::Default, kCellIdentifier);
  cell->textLabel().setText(notes_.at(static_cast<std::size_t>(indexPath.row)).title.value_or(""));
  cell->textLabel().setTextColor(palette::kHint);
  cell->setAccessoryType(ui::Accessory::DisclosureIndicator);
  return cell;
}

void WDRPersonalNoteListController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  auto detail =
      std::make_shared<WDRPersonalNoteInfoController>(notes_.at(static_cast<std::size_t>(indexPath.row)));
  detail->isFavHidden = true;
  detail->isShareHidden = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace wandora
