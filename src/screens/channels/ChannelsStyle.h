#pragma once

// Texts, picture names and geometry of the channels and search screens
// (with the hotspot screens), declared once.
namespace wandora::channels {

// Texts.
inline constexpr const char kAlertTitle[] = "温馨提示";
inline constexpr const char kOk[] = "确定";
inline constexpr const char kOfflineMessage[] = "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包";
inline constexpr const char kNetworkMessage[] = "网络异常,请检查网路是否链接成功";
inline constexpr const char kNothingFound[] = "很抱歉，未找到您需要的信息";
inline constexpr const char kNoTags[] = "暂无标签";
inline constexpr const char kAllTag[] = "全部";
inline constexpr const char* kSortTitles[4] = {"按推荐", "按距离", "按人气", "按评价"};
inline constexpr int kSortFirstTag = 50;
inline constexpr const char kSearchTitle[] = "搜索";
inline constexpr const char kResultTitle[] = "搜索结果";
// Search-screen tags of a city that has none.
inline constexpr const char* kFixedTags[15] = {"客栈", "星级酒店", "小吃", "特产",   "人文古迹",
                                               "酒吧", "KTV",      "茶室", "博物馆", "咖啡馆",
                                               "公园", "海鲜",     "烧烤", "海滨",   "表演"};

// Pictures.
inline constexpr const char kTopBar[] = "topscrollbg.png";
inline constexpr const char kSearchButton[] = "typeSearch.png";
inline constexpr const char kNoPicture[] = "img_none.jpg";
inline constexpr const char kOrderButton[] = "hometabs3n.png";
inline constexpr const char kFilterButton[] = "hometabs3n1.png";
inline constexpr const char kTagButton[] = "tagbutton.png";
inline constexpr const char kTagButtonSelected[] = "tagbutton_s.png";
inline constexpr const char kSearchCancelBackground[] = "btnBackgroud1.png";

// Grid of top-level channels.
inline constexpr int kSearchButtonTag = 7100;  // found by tours and tests
inline constexpr double kTopBarHeight = 40;
inline constexpr double kChannelsPerRow = 4;
inline constexpr double kGridRowSpacing = 80;
inline constexpr double kChannelButtonSize = 50;
inline constexpr double kChannelNameHeight = 20;
inline constexpr double kChannelNameFontSize = 14;

// Channel lists.
inline constexpr double kListHeaderHeight = 44;
inline constexpr double kListTopWithBar = 79;
inline constexpr double kBarHeight = 35;
inline constexpr double kBarAnimation = 0.25;
inline constexpr int kOrderButtonTag = 1;
inline constexpr int kFilterButtonTag = 2;
inline constexpr double kChannelRowHeight = 70;
inline constexpr double kChannelTwoRowHeight = 80;

// Search screen tag cloud.
inline constexpr double kTagWidthPerChar = 18;
inline constexpr double kTagHeight = 15;
inline constexpr int kTagMaxX = 224;
inline constexpr int kTagMaxY = 252;
inline constexpr int kTagPlacementTries = 200;  // M-F27: the Part's loop had no bound

}  // namespace wandora::channels
