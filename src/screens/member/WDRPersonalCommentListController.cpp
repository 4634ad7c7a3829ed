/*
 * Lists the member's comments, split into guide comments and hotspot comments, with a segmented
 * control in the navigation bar choosing which list the table shows. load() fetches all comments
 * in the background and splits them. showList() redraws whichever list shown() picks and toggles
 * the empty label. A swipe deletes a comment through the service, drops it locally, reports the
 * outcome and reloads from the server.
 */
#include "screens/member/WDRPersonalCommentListController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/SkinBackground.h"
#include "screens/member/PersonalListViews.h"
#include "screens/member/PersonalServices.h"
#include "screens/member/WDRCommentListCell.h"
#include "server/WDRCommentService.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kTitle = "我的点评";
constexpr const char* kHint = "［功能说明］横向划动删除点评";
constexpr const char* kEmpty = "暂无相关点评信息";
constexpr const char* kDeleted = "删除成功";
constexpr const char* kNotDeleted = "删除失败";
constexpr double kEmptyHeight = 68;
const ui::Rect kSegments(0, 0, 160, 31);
const ui::Rect kRefresh(0, 0, 43, 30);

}  // namespace

WDRPersonalCommentListController::WDRPersonalCommentListController(AppContext& app) : app_(app) {
  setTitle(kTitle);
}

void WDRPersonalCommentListController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  auto refresh = std::make_shared<ui::Button>(kRefresh);
  refresh->setImage(ui::Image::named("032302.png"));
  refresh->setAccessibilityLabel("刷新");
  // The refresh button reruns the full load, not just a redraw.
  refresh->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { load(); });
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(refresh));

  segments_ = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"攻略点评", "热点点评"});
  segments_->setFrame(kSegments);
  segments_->setTintColor(WDRSysConfig::getWDRGreen());
  segments_->setSelectedSegmentIndex(0);
  // Switching segments only redraws, because both lists are already held.
  segments_->addTarget(ui::ControlEvent::ValueChanged, [this](ui::Control&) { showList(); });

  table_ = addPersonalListTable(*root, this, this);
  const ui::Rect bounds = root->bounds();
  empty_ = std::make_shared<ui::Label>(
      ui::Rect(0, (bounds.height() - kEmptyHeight) / 2, bounds.width(), kEmptyHeight));
  empty_->setText(kEmpty);
  empty_->setTextAlignment(ui::TextAlignment::Center);
  empty_->setBackgroundColor(ui::kClear);
  empty_->setHidden(true);
  root->addSubview(empty_);
  // The first load happens once the views exist; after that only the refresh button or a deletion
  // reloads.
  load();
}

void WDRPersonalCommentListController::viewWillAppear(bool) {
  segments_->setHidden(false);
  // The control is the title view only while this screen appears, and viewWillDisappear hides it
  // again.
  navigationItem().setTitleView(segments_);
}

void WDRPersonalCommentListController::viewWillDisappear(bool) {
  segments_->setHidden(true);
}

void WDRPersonalCommentListController::load() {
  ui::showWaitView(std::string(kHint));
  auto& services = app_.services<PersonalServices>();
  load_.run(
      [member = services.currentMember, comments = services.memberComments] {
        // With no current member or no comments service the lists stay empty, so both segments
        // show the empty label.
        auto who = member ? member() : std::nullopt;
        std::vector<WDRComment> all;
        if (who && comments) all = comments(*who);
        return WDRCommentService::splitMemberComments(all);
      },
      [this](WDRCommentService::MemberCommentLists lists) {
        ui::removeWaitView();
        guide_ = std::move(lists.guide);
        hotspot_ = std::move(lists.hotspot);
        showList();
      },
      [this] {
        ui::removeWaitView();
        guide_.clear();
        hotspot_.clear();
        showList();
      });
}

std::vector<WDRComment>& WDRPersonalCommentListController::shown() {
  // Index 1 picks hotspot_; index 0, any other index, or a control not yet built picks guide_.
  return segments_ && segments_->selectedSegmentIndex() == 1 ? hotspot_ : guide_;
}

void WDRPersonalCommentListController::showList() {
  const bool none = shown().empty();
  empty_->setHidden(!none);
  // Separators are turned off while the list is empty.
  table_->separatorNone = none;
  table_->reloadData();
}

double WDRPersonalCommentListController::heightForRow(ui::TableView&, ui::IndexPath) {
  return WDRCommentListCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> WDRPersonalCommentListController::cellForRow(ui::TableView& table,
                                                                                ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRCommentListCell>(
      table.dequeueReusableCell(WDRCommentListCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRCommentListCell>();
  cell->show(shown().at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void WDRPersonalCommentListController::commitEditingStyle(ui::TableView&, ui::EditingStyle style,
                                                          ui::IndexPath indexPath) {
  if (style != ui::EditingStyle::Delete) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Ignores a row index past the end of the list now shown.
  if (row >= shown().size()) return;
  // Copied, because a reload can replace the lists before the deletion finishes.
  const WDRComment comment = shown()[row];
  ui::showWaitView(std::nullopt);
  delete_.run([remove = app_.services<PersonalServices>().deleteComment,
               comment] { return remove ? remove(comment) : false; },
              [this, id = comment.commentId](bool deleted) {
                ui::removeWaitView();
                if (deleted) {
                  for (auto* list : {&guide_, &hotspot_})
                    std::erase_if(*list, [id](const WDRComment& c) { return c.commentId == id; });
                  showList();
                }
                ui::showMessage("温馨提示", deleted ? kDeleted : kNotDeleted, "确定");
                // Reloads after success and failure alike, so the lists end up matching the
                // server.
                load();
              },
              [this] {
                ui::removeWaitView();
                ui::showMessage("温馨提示", kNotDeleted, "确定");
                load();
              });
}

}  // namespace wandora
