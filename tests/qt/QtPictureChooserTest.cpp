/*
 * Checks that the Qt shell answers the image picker and QR reader screens with a file dialog, and
 * that each dialog outcome reaches the screen's delegate. presentAndChoose presents a picker
 * modally and finds the visible QFileDialog among the window's children. It then accepts the
 * dialog with a file or rejects it, settles the driver so a decode on a worker can finish, and
 * dismisses the picker, so the same picker can be presented again and again. PickerAnswers records
 * every delegate call, so tests compare both counts and contents.
 */
#include "qt/QtPictureChooser.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTemporaryDir>
#include <fstream>

#include "platform/QrTestImages.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "ui/ImagePicker.h"
#include "ui/NavigationController.h"
#include "ui/QRReader.h"
#include "ui/testing/Driver.h"

namespace {

// Delegate for both picker kinds; a cancel from either one adds to the single `cancels` count.
struct PickerAnswers : ui::ImagePickerDelegate, ui::QRReaderDelegate {
  std::vector<std::vector<std::uint8_t>> pictures;
  std::vector<std::string> codes;
  int cancels = 0;
  void didFinishPicking(ui::ImagePicker&, const std::vector<std::uint8_t>& image) override {
    pictures.push_back(image);
  }
  void didCancel(ui::ImagePicker&) override { ++cancels; }
  void didReadSymbol(ui::QRReader&, const std::string& text) override { codes.push_back(text); }
  void didCancel(ui::QRReader&) override { ++cancels; }
};

class QtPictureChooserTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
  PickerAnswers answers;
  QTemporaryDir folder;

  // The screen sits inside a navigation controller so that it has something to present modally
  // from.
  QtPictureChooserTest() {
    driver.window().setRootViewController(std::make_shared<ui::NavigationController>(screen));
    driver.pump();
  }

  // Presents the screen and answers the chooser it opens with `file` (empty:
  // the chooser is closed without a choice).
  void presentAndChoose(qt::QtShell& shell, const std::shared_ptr<ui::ViewController>& picker,
                        const std::string& file) {
    screen->presentModalViewController(picker, false);
    shell.pump();
    QFileDialog* dialog = nullptr;  // the open one; closed ones wait to be deleted
    // When several dialogs are visible, the last one found is used.
    for (auto* candidate : shell.window().findChildren<QFileDialog*>())
      if (candidate->isVisible()) dialog = candidate;
    ASSERT_NE(dialog, nullptr) << "the chooser opens when the screen appears";
    if (file.empty()) {
      dialog->reject();
    } else {
      dialog->selectFile(QString::fromStdString(file));
      // Through the QDialog pointer the public accept can be called, and virtual dispatch still
      // runs the file dialog's own override.
      static_cast<QDialog*>(dialog)->accept();  // as the chooser's own button does
    }
    // Without settling, a QR code read on a worker would not yet have reached the delegate when
    // the picker is dismissed.
    driver.settle();  // a code is read on a worker
    shell.pump();
    screen->dismissModalViewController(false);
    shell.pump();
  }

  std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
};

TEST_F(QtPictureChooserTest, PhotoPickerReceivesTheChosenFileOrIsCancelled) {
  qt::QtShell shell;
  shell.pump();
  // The bytes start like a PNG but are text; the comparison below shows the picker hands the
  // file's bytes over unchanged, without decoding them.
  const std::string bytes = "\x89PNG not really a picture";
  std::ofstream(path("photo.png"), std::ios::binary) << bytes;
  auto picker = std::make_shared<ui::ImagePicker>();
  picker->setDelegate(&answers);
  presentAndChoose(shell, picker, path("photo.png"));
  ASSERT_EQ(answers.pictures.size(), 1u);
  EXPECT_EQ(std::string(answers.pictures[0].begin(), answers.pictures[0].end()), bytes);

  // An empty name rejects the dialog: one cancel, and no picture added.
  presentAndChoose(shell, picker, "");
  EXPECT_EQ(answers.cancels, 1);
  EXPECT_EQ(answers.pictures.size(), 1u);
}

TEST_F(QtPictureChooserTest, QrReaderReadsTheCodeInTheChosenPicture) {
  qt::QtShell shell;
  shell.pump();
  ASSERT_TRUE(platform::testing::writePng(platform::testing::makeQrFrame("http://guide.example/sign?id=1001"),
                                          path("code.png")));
  ASSERT_TRUE(platform::testing::writePng(platform::testing::makeBlankFrame(120, 120), path("blank.png")));
  auto reader = std::make_shared<ui::QRReader>();
  reader->setDelegate(&answers);
  presentAndChoose(shell, reader, path("code.png"));
  EXPECT_EQ(answers.codes, (std::vector<std::string>{"http://guide.example/sign?id=1001"}));
  // A blank picture answers didReadSymbol with an empty string rather than cancelling, so
  // `cancels` stays 0 until the final rejection.
  presentAndChoose(shell, reader, path("blank.png"));
  EXPECT_EQ(answers.codes, (std::vector<std::string>{"http://guide.example/sign?id=1001", ""}))
      << "a picture without a code answers as a scan that found nothing";
  presentAndChoose(shell, reader, "");
  EXPECT_EQ(answers.cancels, 1) << "closing the chooser cancels";
}

}  // namespace
