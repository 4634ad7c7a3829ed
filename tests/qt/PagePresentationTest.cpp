#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Context.h"
#include "platform/testing/TestContext.h"
#include "qt/PumpUntil.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "testing/LocalHttpServer.h"
#include "ui/Label.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

struct LoadCounter : WebViewDelegate {
  int finished = 0;
  void didFinishLoad(WebView&) override { ++finished; }
};

// Rows of `area` (pixels) that hold a dark pixel: the ink height of the
// text drawn there.
int inkHeight(const QImage& image, const QRect& area) {
  int top = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
    for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

QByteArray pngOf(int size, QColor colour) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void writeFile(const std::filesystem::path& file, const QByteArray& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
}

int naturalWidth(WebView& web, const std::string& id) {
  return std::atoi(
      web.evaluateJavaScript("String(document.getElementById('" + id + "').naturalWidth)").c_str());
}

}  // namespace

// A page's text is as large as a native label's of the same point size: the
// page is drawn at the window's pixels per point, and without scroll bars.
TEST(PagePresentationTest, PageTextHasTheSizeOfANativeLabelOfTheSamePointSize) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  LoadCounter loads;
  auto web = make<WebView>(Rect(0, 0, 320, 120));
  web->setDelegate(&loads);
  driver.window().addSubview(web);
  auto label = make<Label>(Rect(0, 200, 320, 60));
  label->setFont(Font::system(20));
  label->setTextColor(kBlack);
  label->setBackgroundColor(kWhite);
  label->setText("漫途客漫途客");
  driver.window().addSubview(label);
  // Tall enough to scroll: a desktop scroll bar would show at the right edge.
  web->loadHTMLString(
      "<html><body style='margin:0;background:#fff'>"
      "<div style='font-size:20px;color:#000;line-height:30px'>漫途客漫途客</div>"
      "<div style='height:2000px'></div></body></html>",
      "file:///pages/");
  qt::QtShell shell;
  shell.show();
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return loads.finished == 1; }));
  qt::testing::pumpUntil(
      shell, [] { return false; }, 1000);
  auto image = shell.captureWhenIdle();
  ASSERT_TRUE(image.has_value());
  const double scale = shell.window().scale();
  const int page = inkHeight(*image, QRect(0, 0, int(300 * scale), int(120 * scale)));
  const int native = inkHeight(*image, QRect(0, int(200 * scale), int(300 * scale), int(60 * scale)));
  ASSERT_GT(native, 0);
  ASSERT_GT(page, 0) << "the page drew its text";
  EXPECT_NEAR(double(page) / native, 1.0, 0.2) << "page " << page << " px, label " << native << " px";
  // No scroll bar: the right edge of the page stays white.
  const QRect edge(int(320 * scale) - 20, int(60 * scale), 20, int(50 * scale));
  EXPECT_EQ(inkHeight(*image, edge), 0) << "no scroll bar drawn";
}

// The application's pages show pictures from the network and their own and
// the stored pictures, but run no script from the network and read no other
// local file.
TEST(PagePresentationTest, LocalPagesLoadRemotePicturesButNoRemoteScriptsOrForeignFiles) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  const auto png = pngOf(8, Qt::red);
  std::atomic<int> scriptAsked{0};
  wandora::testing::LocalHttpServer server;
  server.server().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(png.constData(), png.size(), "image/png");
  });
  server.server().Get("/evil.js", [&](const httplib::Request&, httplib::Response& res) {
    ++scriptAsked;
    res.set_content("window.evil = 1;", "text/javascript");
  });
  const auto root = context.context().home / "site";
  writeFile(root / "pages" / "own.png", png);
  writeFile(root / "secret.png", png);
  writeFile(context.context().documents() / "images" / "member.png", png);
  const std::string pictures = "file://" + (context.context().documents() / "images").string() + "/";

  LoadCounter loads;
  auto web = make<WebView>(Rect(0, 0, 320, 400));
  web->setDelegate(&loads);
  driver.window().addSubview(web);
  web->loadHTMLString("<html><head><script src='" + server.url("/evil.js") +
                          "'></script></head><body>"
                          "<img id='remote' src='" +
                          server.url("/icon.png") +
                          "'>"
                          "<img id='own' src='own.png'>"
                          "<img id='member' src='" +
                          pictures +
                          "member.png'>"
                          "<img id='outside' src='../secret.png'>"
                          "</body></html>",
                      "file://" + (root / "pages").string() + "/");
  qt::QtShell shell;
  shell.show();
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return loads.finished == 1; }));
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] {
    return web->evaluateJavaScript("String(Array.from(document.images).every(i => i.complete))") == "true";
  }));
  EXPECT_EQ(naturalWidth(*web, "remote"), 8) << "a picture from the network is shown";
  EXPECT_EQ(naturalWidth(*web, "own"), 8) << "the page's own folder is readable";
  EXPECT_EQ(naturalWidth(*web, "member"), 8) << "the stored pictures are readable";
  EXPECT_EQ(naturalWidth(*web, "outside"), 0) << "no file beyond the page's folder";
  EXPECT_EQ(web->evaluateJavaScript("typeof window.evil"), "undefined") << "no script from the network";
  EXPECT_EQ(scriptAsked.load(), 0);
}
