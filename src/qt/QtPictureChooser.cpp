/*
 * Opens non-modal file choosers or a camera scanner for the photo picker and the QR reader, and
 * hands the outcome back through callbacks that hold weak pointers, so a screen destroyed in the
 * meantime is ignored. openChooser keeps the open dialog and its answer, so answerOpen can supply
 * a file without the user.
 */
#include "qt/QtPictureChooser.h"

#include <QFile>

#include "qt/QtCameraScanner.h"
#include "ui/ImagePicker.h"
#include "ui/QRReader.h"
#include "ui/Thread.h"

namespace qt {

void QtPictureChooser::openChooser(const QString& title, std::function<void(const QString& file)> chosen) {
  // Not modal in a nested loop: the model's main loop keeps running while
  // the chooser is open.
  auto* dialog = new QFileDialog(parent_, title, QString(), QStringLiteral("图片 (*.png *.jpg *.jpeg)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The shared flag lets the answer run once: after fileSelected, the finished signal also fires,
  // and its empty answer is dropped.
  auto answered = std::make_shared<bool>(false);
  auto answer = [chosen, answered](const QString& file) {
    if (*answered) return;
    *answered = true;
    chosen(file);
  };
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, answer);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [answer](int) { answer(QString()); });
  open_ = dialog;
  answer_ = answer;
  dialog->open();
}

bool QtPictureChooser::answerOpen(const std::string& file) {
  if (!open_ || !open_->isVisible() || !answer_) return false;
  // answer_ is moved out and cleared before it is called, so a second answerOpen returns false,
  // and the close below reaches only the once-only guard.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  answer(QString::fromStdString(file));
  open_->close();
  return true;
}

void QtPictureChooser::choosePicture(std::shared_ptr<ui::ImagePicker> picker) {
  std::weak_ptr<ui::ImagePicker> weak = picker;
  openChooser(QStringLiteral("选择照片"), [weak](const QString& file) {
    auto picker = weak.lock();
    if (!picker) return;
    QFile in(file);
    // An empty file means the chooser was closed; both that and a file that cannot be opened
    // cancel the picker.
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
      picker->cancel();
    } else {
      const QByteArray bytes = in.readAll();
      picker->deliverPicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    ui::markModelChanged();
  });
}

void QtPictureChooser::chooseCode(std::shared_ptr<ui::QRReader> reader) {
  std::weak_ptr<ui::QRReader> weak = reader;
  // The scanner's three callbacks deliver the decoded texts, switch to choosing a picture, or
  // cancel the reader.
  if (QtCameraScanner::available()) {
    auto* scanner = new QtCameraScanner(
        parent_,
        [weak](const std::vector<std::string>& texts) {
          if (auto reader = weak.lock()) reader->deliverSymbols(texts);
        },
        [this, weak] {
          if (auto reader = weak.lock()) chooseCodePicture(reader);
        },
        [weak] {
          if (auto reader = weak.lock()) reader->cancel();
        });
    scanner->show();
    return;
  }
  chooseCodePicture(reader);
}

void QtPictureChooser::chooseCodePicture(std::shared_ptr<ui::QRReader> reader) {
  std::weak_ptr<ui::QRReader> weak = reader;
  openChooser(QStringLiteral("选择二维码图片"), [weak](const QString& file) {
    auto reader = weak.lock();
    if (!reader) return;
    if (file.isEmpty()) {
      reader->cancel();
      ui::markModelChanged();
      return;
    }
    reader->readPictureFile(file.toStdString());
  });
}

}  // namespace qt
