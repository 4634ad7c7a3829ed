/*
 * Tests the scenic-spot note screen as it opens from the channel grid: a parent channel, then a
 * child channel tied to note 501. The fixture replaces two channel services. Note lookup serves
 * the fixture's `note` only for its own id, and each comment-page request is recorded and answered
 * with an empty list. Each test then checks the screen chosen, the web page's scripts and frame
 * messages, the picture strip and its indicator, dialling, favourites and the member prompts.
 */
#include "screens/channels/ChannelsFixture.h"
#include "ui/Alert.h"
#include "ui/ScrollView.h"
#include "ui/WebView.h"

namespace wandora::testing {
namespace {

struct ScenicSpotsInfoTest : ChannelsFixture {
  WDRNote note;
  // One entry per getCMList call, in call order, as (page, type, target, member); the first
  // request is expected to be (0, 1, 501, 0).
  std::vector<std::tuple<int, int, std::int64_t, int>> pagesAsked;

  ScenicSpotsInfoTest() {
    note.noteId = 501;
    note.title = "西湖十景";
    note.intro = "十处景致";
    note.content = "游船码头 @{tel:057187654321}";
    // Two pictures with imgCount 2 lead to WDRScenicSpotsInfoController; with the array emptied
    // and the count at 0, a test expects WDRNoteMoreImgViewController instead.
    note.isMoreImg = 0;
    WDRImg a, b;
    a.midImg = "img/a.jpg";
    b.midImg = "img/b.jpg";
    note.imgArray = {a, b};
    note.imgCount = 2;
    auto& s = appContext.services<ChannelsServices>();
    // The lambda reads `note` through `this` when it is called, so a test that edits `note` before
    // opening the screen is served the edited copy; any other id gets nullopt.
    s.getNoteById = [this](std::int32_t id) -> std::optional<WDRNote> {
      if (id != note.noteId) return std::nullopt;
      return note;
    };
    s.getCMList = [this](int page, int type, std::int64_t target, int member) -> std::optional<std::string> {
      pagesAsked.emplace_back(page, type, target, member);
      // Every page comes back as an empty list, so the tests see only which pages were asked for
      // and never any comments.
      return std::string(R"({"list":[]})");
    };
    // Stored after the services are replaced, so the grid opened later already finds both the
    // channels and the stubs.
    store({makeChannel(10, 0, "攻略", 0, 3), makeChannel(11, 10, "西湖十景", 4, 0, 501)});
  }

  // Each tap is followed by a settle so the next text is searched on the screen the tap opened.
  void openFromTheList() {
    showGrid();
    driver.tapText("攻略");
    driver.settle();
    driver.tapText("西湖十景");
    driver.settle();
    // Past the slide, so the screens left behind are out of the window.
    driver.advance(1);
  }
  ui::WebView& web() { return *driver.findKind<ui::WebView>(); }
};

TEST_F(ScenicSpotsInfoTest, ANoteWithPicturesOpensThePictureNotePage) {
  openFromTheList();
  ASSERT_EQ(topName(), "WDRScenicSpotsInfoController");
  EXPECT_EQ(top()->title(), "西湖十景");
  EXPECT_NE(driver.findByImage("bg_radiobtn_p.png"), nullptr) << "two pictures: a page indicator";
  EXPECT_NE(driver.findByText("十处景致"), nullptr);
  EXPECT_NE(driver.findByText("057187654321"), nullptr) << "the telephone of the content";
  driver.finishLoad(web());
  ASSERT_FALSE(driver.scripts(web()).empty());
  // rfind with start 0 is a prefix test: the first script run in the page must begin with
  // getNoteInfo('.
  EXPECT_EQ(driver.scripts(web()).front().rfind("getNoteInfo('", 0), 0u);
  // The first page of comments comes with the page; the page asks for more.
  driver.settle();
  ASSERT_EQ(pagesAsked.size(), 1u);
  // Settling after the load triggers exactly one request, for page 0 of note 501.
  EXPECT_EQ(pagesAsked[0], std::make_tuple(0, 1, std::int64_t{501}, 0));
  EXPECT_EQ(driver.scripts(web()).back().rfind("getCMList(", 0), 0u);
  // The page asks for more through a frame navigation to a data URL; the ps value 3 becomes the
  // page number of the second request.
  EXPECT_TRUE(driver.navigateFrame(web(), "data:text/plain,wandora!getMore?ps=3"));
  driver.settle();
  ASSERT_EQ(pagesAsked.size(), 2u);
  EXPECT_EQ(pagesAsked[1], std::make_tuple(3, 1, std::int64_t{501}, 0));
}

TEST_F(ScenicSpotsInfoTest, ALongTitleScrollsEachTimeTheScreenAppearsAndThePageDoesNotBounce) {
  note.title = "西溪国家湿地公园一日游";
  // Channel 12 also points at note 501, so the lookup stub serves the retitled note under a
  // different label in the list.
  store({makeChannel(12, 10, "湿地", 4, 0, 501)});
  showGrid();
  driver.tapText("攻略");
  driver.settle();
  driver.tapText("湿地");
  driver.settle();
  ASSERT_EQ(topName(), "WDRScenicSpotsInfoController");
  expectScrollingTitleOnEveryAppearance(*nav, "西溪国家湿地公园一日游");
  driver.finishLoad(web());
  // Both are checked after the load has finished.
  EXPECT_FALSE(web().bounces);
  EXPECT_FALSE(web().showsVerticalScrollIndicator);
}

TEST_F(ScenicSpotsInfoTest, TouchingAPictureOpensThePhotoViewer) {
  openFromTheList();
  auto* detail = top();
  // Matched by class name; its two subviews, one for each picture in the note, are checked next.
  auto* strip = driver.find([](ui::View& v) { return v.className() == std::string("ScrollView"); });
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->subviews().size(), 2u);
  driver.tap(*strip->subviews().front());
  driver.settle();
  auto* viewer = nav->modalViewController();
  ASSERT_NE(viewer, nullptr) << "the picture opened nothing";
  EXPECT_EQ(ui::testing::screenNameOf(*viewer), "WDRPhotoViewController");
  // The viewer is presented modally, so the detail screen stays on top of the navigation stack.
  EXPECT_EQ(top(), detail);
}

TEST_F(ScenicSpotsInfoTest, AMissingCommentPageReachesThePageAsNull) {
  openFromTheList();
  driver.finishLoad(web());
  driver.settle();
  expectMissingCommentPagesReachThePage(web());
}

TEST_F(ScenicSpotsInfoTest, TheCommentListComesBeforeTheCommentersPictures) {
  openFromTheList();
  driver.finishLoad(web());
  driver.settle();
  expectTheListBeforeTheCommentersPictures(web());
}

TEST_F(ScenicSpotsInfoTest, TelephoneButtonsAskBeforeDialling) {
  openFromTheList();
  driver.finishLoad(web());
  driver.settle();
  expectAskedBeforeDialling(
      *opened, [&] { driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=057187969691"); },
      "057187969691");
  expectAskedBeforeDialling(
      *opened, [&] { driver.tapText("057187654321"); }, "057187654321");
}

TEST_F(ScenicSpotsInfoTest, ThePageIndicatorFollowsThePictureShown) {
  openFromTheList();
  auto* strip = driver.find([](ui::View& v) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(&v);
    // Only a paging scroll view whose content is wider than its frame matches, which picks the
    // picture strip.
    return scroll && scroll->pagingEnabled && scroll->contentSize().width > scroll->frame().width();
  });
  ASSERT_NE(strip, nullptr);
  auto marked = [this] {
    auto* dot = driver.findByImage("bg_radiobtn_p.png");
    // -1 stands for "no marked dot", so the assertion that follows fails when the indicator is
    // missing.
    return dot ? dot->frame().x() : -1.0;
  };
  const double first = marked();
  ASSERT_GE(first, 0);
  // Half a page of drag is expected to settle on the next page.
  driver.drag(*strip, strip->frame().width() / 2, 0);  // to the second picture
  driver.settle();
  EXPECT_EQ(static_cast<ui::ScrollView*>(strip)->currentPage(), 1);
  // The marked dot moves 14 points right for one page.
  EXPECT_EQ(marked(), first + 14);
}

TEST_F(ScenicSpotsInfoTest, CommentingWithoutAMemberIsRefused) {
  openFromTheList();
  driver.finishLoad(web());
  // The fixture stores no member, so the submission is refused and an alert is shown.
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=x&level=3"));
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交评论");
}

TEST_F(ScenicSpotsInfoTest, ANoteWithoutPicturesOpensTheMultiPictureNoteScreen) {
  note.imgArray.clear();
  note.imgCount = 0;
  openFromTheList();
  EXPECT_EQ(topName(), "WDRNoteMoreImgViewController");
}

TEST_F(ScenicSpotsInfoTest, TheFavouriteButtonTogglesTheNotesChannel) {
  std::vector<std::int32_t> toggled;
  auto& s = appContext.services<ChannelsServices>();
  // The note is reported as not yet a favourite; putInHouse records the channel it is given and
  // answers with the selected state and image.
  s.isInHouse = [](std::int32_t) { return false; };
  s.putInHouse = [&toggled](std::int32_t channel) {
    toggled.push_back(channel);
    WDRHouseContentService::Toggle t;
    t.isFavourite = true;
    t.buttonImage = WDRHouseContentService::kButtonSelectedImage;
    return t;
  };
  openFromTheList();
  driver.tapText("收藏");
  driver.settle();
  // Channel 11 is the child channel tapped in openFromTheList.
  EXPECT_EQ(toggled, (std::vector<std::int32_t>{11})) << "the channel the note was opened from";
  EXPECT_NE(driver.findByImage("hometabs_icon_e_4n_select.jpg"), nullptr);
}

// Both refusals show an alert, and pressing 确定 leads to a different screen: the log-in screen for
// a comment, WDRMemberViewController for a supplement.
TEST_F(ScenicSpotsInfoTest, ANonMemberIsOfferedTheLogInForACommentAndTheCombinedScreenForASupplement) {
  openFromTheList();
  driver.finishLoad(web());
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=好&level=5"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交评论");
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(topName(), "WDRMemberLoginViewController");
  // Returns to the note screen so its web view can receive the second frame message.
  driver.tapText("返回");
  driver.settle();

  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!additional?content=补充"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交补充");
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(topName(), "WDRMemberViewController");
}

}  // namespace
}  // namespace wandora::testing
