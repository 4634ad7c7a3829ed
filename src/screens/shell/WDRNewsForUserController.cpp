/*
 * Shows a list of news messages, one table section per message with a single row holding the
 * title, time, a green rule and the wrapped content. Loading the view sets the stored news state
 * to 1 through WDRNewsDao before anything is drawn. heightForRow and cellForRow both take the text
 * height from contentHeight, so each row is exactly as tall as the label it holds plus the fixed
 * header.
 */
#include "screens/shell/WDRNewsForUserController.h"

#include <algorithm>

#include "core/WDRSysConfig.h"
#include "store/dao/WDRNewsDao.h"
#include "ui/FontMetrics.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace wandora {
namespace {

// The content text is measured and laid out at this width; the title, time and rule are inset 10
// on each side of it.
constexpr double kWidth = 300;
const ui::Font kContentFont = ui::Font::system(14);

}  // namespace

WDRNewsForUserController::WDRNewsForUserController(std::vector<WDRNews> news) : news_(std::move(news)) {
  setTitle("最新消息");
}

void WDRNewsForUserController::viewDidLoad() {
  // This runs once per load of the view, whether or not the user scrolls through every message.
  WDRNewsDao().updateNewsState(1);
  auto back = ui::BarButtonItem::withTitle("返回", [this] {
    // onClose runs before the dismissal, so the owner can update its state while this screen is
    // still presented.
    if (onClose) onClose();
    dismissModalViewController(true);
  });
  navigationItem().setLeftBarButtonItem(back);
  if (auto* nav = navigationController()) nav->navigationBar().setTintColor(WDRSysConfig::getWDRGreen());
  auto root = view();
  table_ = std::make_shared<ui::TableView>(root->bounds(), ui::TableStyle::Grouped);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  table_->allowsSelection = false;
  root->addSubview(table_);
}

// The height is capped at 460. For example, text measuring 120 high gives 120, and text measuring
// 900 high gives 460. Missing content measures as an empty string.
double WDRNewsForUserController::contentHeight(const WDRNews& news) const {
  return std::min(
      460.0, ui::FontMetrics::current().measure(news.n_content.value_or(""), kContentFont, kWidth).height);
}

double WDRNewsForUserController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
  // The 60 covers the title (5 to 27), the time (28 to 46), the rule at 50, the content start at
  // 55 and a margin of 5. A 120-high text therefore gives a row of 180. at() throws if the section
  // has no message.
  return contentHeight(news_.at(static_cast<std::size_t>(indexPath.section))) + 60;
}

std::shared_ptr<ui::TableViewCell> WDRNewsForUserController::cellForRow(ui::TableView&,
                                                                        ui::IndexPath indexPath) {
  const auto& news = news_.at(static_cast<std::size_t>(indexPath.section));
  auto cell = std::make_shared<ui::TableViewCell>();
  cell->selectionStyle = ui::SelectionStyle::None;
  auto& content = cell->contentView();
  auto title = std::make_shared<ui::Label>(ui::Rect(10, 5, kWidth - 20, 22));
  title->setFont(ui::Font::named("Helvetica-Bold", 17));
  title->setText(news.n_title.value_or(""));
  content.addSubview(title);
  auto time = std::make_shared<ui::Label>(ui::Rect(10, 28, kWidth - 20, 18));
  time->setFont(ui::Font::named("Helvetica", 13));
  time->setText(news.n_time.value_or(""));
  content.addSubview(time);
  auto line = std::make_shared<ui::View>(ui::Rect(10, 50, kWidth - 20, 1));
  line->setBackgroundColor(WDRSysConfig::getWDRGreen());
  content.addSubview(line);
  // The label starts at 55 with the same capped height that heightForRow used, so it fits the row
  // exactly.
  auto text = std::make_shared<ui::Label>(ui::Rect(0, 55, kWidth, contentHeight(news)));
  text->setFont(kContentFont);
  text->setNumberOfLines(0);
  text->setText(news.n_content.value_or(""));
  content.addSubview(text);
  return cell;
}

}  // namespace wandora
