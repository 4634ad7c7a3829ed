#include "screens/downloads/WDRCityDownloadCell.h"

#include <cstdio>
#include <cstdlib>

#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"
#include "screens/downloads/DownloadsStyle.h"

namespace wandora {
namespace {

namespace style = downloads_style;

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, double size, int tag = 0) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::system(size));
  label->setTag(tag);
  return label;
}

double fraction(const OptionalText& slideValue) {
  return slideValue ? std::strtod(slideValue->c_str(), nullptr) : 0.0;
}

std::string percent(const char* format, const OptionalText& slideValue) {
  char text[32];
  std::snprintf(text, sizeof text, format, fraction(slideValue) * 100);
  return text;
}

}  // namespace

WDRCityDownloadCell::WDRCityDownloadCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  auto& content = contentView();
  cityImg_ = std::make_shared<ui::ImageView>(style::kThumb);
  content.addSubview(cityImg_);
  cityNameLabel_ = makeLabel(style::kName, 16);
  cityNameLabel_->setFont(ui::Font::boldSystem(16));
  content.addSubview(cityNameLabel_);
  citySizeLabel_ = makeLabel(style::kSize, 12, style::kSizeTag);
  content.addSubview(citySizeLabel_);
  downloadSizeLabel_ = makeLabel(style::kPercent, 12, style::kPercentTag);
  content.addSubview(downloadSizeLabel_);
  downloadLabel_ = makeLabel(style::kReceived, 12, style::kReceivedTag);
  content.addSubview(downloadLabel_);
  progressView_ = std::make_shared<ui::ProgressView>(style::kProgress);
  progressView_->setTag(style::kProgressTag);
  content.addSubview(progressView_);
  startbutton_ = std::make_shared<ui::Button>(style::kButton);
  startbutton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
    if (onStart) onStart(static_cast<ui::Button&>(sender));
  });
  content.addSubview(startbutton_);
  pauseButton_ = std::make_shared<ui::Button>(style::kButton);
  pauseButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
    if (onPause) onPause(static_cast<ui::Button&>(sender));
  });
  content.addSubview(pauseButton_);
}

void WDRCityDownloadCell::showCity(const WDRCity& city, int row, bool downloadedTab, bool showProgressBar) {
  cityNameLabel_->setText(city.cityName.value_or(""));
  startbutton_->setAccessibilityLabel("下载" + city.cityName.value_or(""));
  pauseButton_->setAccessibilityLabel("暂停" + city.cityName.value_or(""));
  citySizeLabel_->setText("");
  downloadSizeLabel_->setText("");
  downloadLabel_->setText("");
  progressView_->setProgress(0);
  progressView_->setHidden(!showProgressBar);

  startbutton_->setTag(style::kStartTagFactor * (row + 1));
  startbutton_->setImage(ui::Image::named("start.png"));
  startbutton_->setTitle("");
  startbutton_->setBackgroundImage({});
  startbutton_->setEnabled(true);
  pauseButton_->setTag(style::kPauseTagFactor * (row + 1));
  pauseButton_->setImage(ui::Image::named("pause.png"));
  showPause(false);
  // A downloaded city cannot be downloaded again from here.
  if (downloadedTab) {
    startbutton_->setImage({});
    startbutton_->setBackgroundImage(ui::Image::named("se.png"));
    startbutton_->setTitle(style::kUpdateTitle);
    startbutton_->setTitleColor(ui::kWhite);
    startbutton_->setTitleColor(ui::kWhite, ui::ControlState::Disabled);
    startbutton_->setEnabled(false);
  }

  if (city.thumbImg && !city.thumbImg->empty()) {
    setImageWithURL(cityImg_, WDRSysConfig::getWebDimg().value_or("") + *city.thumbImg,
                    ui::Image::named("img_none.jpg"));
  } else {
    cityImg_->setImageURL("", {});
    cityImg_->setImage({});
  }
}

void WDRCityDownloadCell::showStopped(const WDRCityCell& record) {
  downloadLabel_->setText("已经下载：" + record.downloadBytes.value_or(""));
  downloadSizeLabel_->setText(percent("%.1f %%", record.slideValue));
  citySizeLabel_->setText(record.totalBytes.value_or(""));
  progressView_->setProgress(fraction(record.slideValue));
}

void WDRCityDownloadCell::showRunning(const WDRCityCell& record) {
  progressView_->setProgress(fraction(record.slideValue));
  citySizeLabel_->setText(record.totalBytes.value_or(""));
  downloadSizeLabel_->setText(percent("%.1f%%", record.slideValue));
  downloadLabel_->setText("已经下载：" + record.downloadBytes.value_or("0"));
}

void WDRCityDownloadCell::showStatus(const std::string& status) {
  citySizeLabel_->setText(status);
}

void WDRCityDownloadCell::showPause(bool pausing) {
  startbutton_->setHidden(pausing);
  pauseButton_->setHidden(!pausing);
}

}  // namespace wandora
