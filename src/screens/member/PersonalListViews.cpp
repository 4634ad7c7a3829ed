#include "screens/member/PersonalListViews.h"

#include "screens/common/AppPalette.h"

namespace wandora {

std::shared_ptr<ui::TableView> addPersonalListTable(ui::View& root, ui::TableViewDataSource* dataSource,
                                                    ui::TableViewDelegate* delegate) {
  auto table = std::make_shared<ui::TableView>(root.bounds());
  table->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table->setBackgroundColor(ui::kClear);
  table->setDataSource(dataSource);
  table->setDelegate(delegate);
  root.addSubview(table);
  return table;
}

std::shared_ptr<ui::Label> addEmptyListHint(ui::View& root, double height, int lines,
                                            const std::string& text) {
  auto hint = std::make_shared<ui::Label>(ui::Rect(20, 20, root.bounds().width() - 40, height));
  hint->setFont(ui::Font::system(14));
  hint->setTextColor(palette::kHint);
  hint->setNumberOfLines(lines);
  hint->setBackgroundColor(ui::kClear);
  hint->setText(text);
  hint->setHidden(true);
  root.addSubview(hint);
  return hint;
}

void showListOrHint(ui::TableView& table, ui::Label& hint, bool empty) {
  table.setHidden(empty);
  hint.setHidden(!empty);
  table.reloadData();
}

std::shared_ptr<ui::TableViewCell> personalTitleCell(ui::TableView& table, const char* identifier,
                                                     const std::string& title) {
  auto cell = table.dequeueReusableCell(identifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::CellStyle::Default, identifier);
  cell->textLabel().setText(title);
  cell->textLabel().setTextColor(palette::kHint);
  cell->setAccessoryType(ui::Accessory::DisclosureIndicator);
  return cell;
}

}  // namespace wandora
