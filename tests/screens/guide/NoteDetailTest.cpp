#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideFixture.h"
#include "screens/guide/WDRNoteMoreImgViewController.h"
#include "screens/guide/WDRPhotoViewController.h"
#include "ui/CoverFlow.h"
#include "ui/ScreenHelpers.h"

namespace wandora::testing {
namespace {

struct NoteDetailTest : GuideFixture {
  std::shared_ptr<ui::ViewController> screen;
  std::atomic<int> commentFetches{0};
  std::optional<std::string> commentAnswer =
      std::string(R"({"list":[{"content":"好地方","memberThumbImg":""}],"total":1})");

  NoteDetailTest() {
    appContext.services<GuideServices>().commentPage = [this](int, int type, std::int64_t target, int) {
      ++commentFetches;
      EXPECT_EQ(type, 1);
      EXPECT_EQ(target, 502);
      return commentAnswer;
    };
    appContext.services<GuideServices>().fetchPicture = [](const std::string&) { return std::string(); };
  }
  static WDRNote note(int isMoreImg, int pictures) {
    WDRNote n;
    n.noteId = 502;
    n.title = "西湖一日游";
    n.content = "<p>从断桥出发</p>";
    n.isMoreImg = isMoreImg;
    n.imgCount = pictures;
    for (int i = 0; i < pictures; ++i) {
      WDRImg image;
      image.imgId = 900 + i;
      image.midImg = "/note/" + std::to_string(i) + ".jpg";
      image.description = "图" + std::to_string(i);
      n.imgArray.push_back(image);
    }
    return n;
  }
  void open(WDRNote n) {
    NoteArguments args;
    args.note = std::move(n);
    screen = appContext.registry().make(screens::kNoteMoreImg, args);
    showInNavigation(screen);
    driver.finishLoad(web());
    driver.settle();
  }
};

TEST_F(NoteDetailTest, ScreenChosenByPictureKindAndCount) {
  struct Case {
    int isMoreImg, imgCount;
    std::optional<std::string> screen;
  } cases[] = {
      {0, 3, screens::kScenicSpotsInfo}, {1, 0, screens::kNoteMoreImg}, {1, 2, screens::kNoteMoreImg},
      {0, 0, screens::kNoteMoreImg},     {2, 1, std::nullopt},          {0, -1, std::nullopt}};
  for (const auto& c : cases) {
    WDRNote n;
    n.isMoreImg = c.isMoreImg;
    n.imgCount = c.imgCount;
    EXPECT_EQ(WDRNoteMoreImgViewController::screenFor(n), c.screen) << c.isMoreImg << "/" << c.imgCount;
  }
}

TEST_F(NoteDetailTest, NoteWithoutPicturesShowsItsTextAndComments) {
  open(note(1, 0));
  EXPECT_EQ(driver.findByClass("CoverFlow"), nullptr);
  EXPECT_NE(web().html().find("getNoteInfo"), std::string::npos);
  auto text = calls(web(), "getNoteInfo(");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_NE(text[0].find("从断桥出发"), std::string::npos);
  EXPECT_FALSE(web().bounces || web().showsVerticalScrollIndicator) << "the page scrolls quietly";
  auto comments = calls(web(), "getCMList(");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_NE(comments[0].find("好地方"), std::string::npos);
  EXPECT_EQ(ui::currentWaitView(), nullptr);
  EXPECT_NE(driver.findByText("西湖一日游"), nullptr);
}

TEST_F(NoteDetailTest, PicturesGoInTheStripAndTheChosenOnesTextToThePage) {
  open(note(1, 3));
  auto* strip = dynamic_cast<ui::CoverFlow*>(driver.findByClass("CoverFlow"));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->images().size(), 3u);
  EXPECT_EQ(strip->images()[0].resourceName, "img_none.jpg") << "missing picture files keep the default";
  EXPECT_EQ(web().frame().y(), 150);
  EXPECT_EQ(web().frame().height(), 223);
  auto changes = calls(web(), "changeContent(");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NE(changes[0].find("图0"), std::string::npos);
  EXPECT_EQ(calls(web(), "teststars()").size(), 1u);
  strip->userSwipe(2);
  driver.settle();
  ASSERT_EQ(calls(web(), "changeContent(").size(), 2u);
  EXPECT_NE(calls(web(), "changeContent(").back().find("图2"), std::string::npos);

  driver.tap(*strip);
  driver.settle();
  EXPECT_NE(dynamic_cast<WDRPhotoViewController*>(screen->navigationController()->modalViewController()),
            nullptr)
      << "the front picture opens the photo viewer";
}

TEST_F(NoteDetailTest, OfflineHidesCommentsAndFetchesNone) {
  test.reachability().setReachable(false);
  open(note(1, 1));
  const auto& scripts = web().evaluatedScripts();
  ASSERT_GE(scripts.size(), 3u);
  EXPECT_EQ(scripts[0], "hiddenCommentArea()");
  EXPECT_TRUE(scripts[1].starts_with("getNoteInfo("));
  EXPECT_TRUE(scripts[2].starts_with("changeContent("));
  EXPECT_EQ(commentFetches.load(), 0);
}

TEST_F(NoteDetailTest, ServerDownStillEndsTheWaitAndMoreCommentsCanBeAsked) {
  commentAnswer.reset();
  open(note(1, 0));
  EXPECT_EQ(calls(web(), "getCMList(").back(), "getCMList('(null)')");
  EXPECT_EQ(ui::currentWaitView(), nullptr);
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!getMore?ps=1"));
  driver.settle();
  EXPECT_EQ(commentFetches.load(), 2);
}

}  // namespace
}  // namespace wandora::testing
