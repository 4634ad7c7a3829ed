#pragma once

// The names screens are opened by through the registry: one per screen that
// another area (or the app) opens. A screen's name is its class name.
namespace wandora::screens {

// Shell.
inline constexpr const char kButtomView[] = "WDRButtomViewController";
inline constexpr const char kSelectCity[] = "WDRSelectCityController";
inline constexpr const char kMoreInfo[] = "WDRMoreInfoController";
inline constexpr const char kTravelMode[] = "WDRTravelModeController";
// Channels and search.
inline constexpr const char kChannelType[] = "WDRChannelTypeController";
inline constexpr const char kChannelList[] = "WDRChannelListController";
inline constexpr const char kChannelListTwo[] = "WDRChannelListTwoController";
inline constexpr const char kSearchView[] = "WDRSearchViewController";
inline constexpr const char kSearchResult[] = "WDRSearchResultController";
inline constexpr const char kHotspotList[] = "WDRHotspotListViewController";
inline constexpr const char kHotspotsInfo[] = "WDRHotspotsInfoViewController";
inline constexpr const char kScenicSpotsInfo[] = "WDRScenicSpotsInfoController";
// Guide.
inline constexpr const char kCityInfo[] = "WDRCityInfoViewController";
inline constexpr const char kCityWeather[] = "WDRCityWeatherController";
inline constexpr const char kSpecMesInfo[] = "WDRSpecMesInfoController";
inline constexpr const char kCityIntro[] = "WDRCityIntroController";
inline constexpr const char kNoteMoreImg[] = "WDRNoteMoreImgViewController";
inline constexpr const char kPhotoView[] = "WDRPhotoViewController";
inline constexpr const char kTravelSpotInfo[] = "WDRTravelSpotInfoController";
inline constexpr const char kTravelSpotMap[] = "WDRTravelSpotMapController";
inline constexpr const char kTravelLine[] = "WDRTravelLineController";
inline constexpr const char kTravelLineInfo[] = "WDRTravelLineInfoController";
// Map.
inline constexpr const char kHotspotMap[] = "WDRHotspotMapViewController";
inline constexpr const char kNavView[] = "WDRNavViewController";
inline constexpr const char kNavMap[] = "WDRNavMapViewController";
// Downloads.
inline constexpr const char kCityDownload[] = "WDRPersonalCityDownloadController";
// Member.
inline constexpr const char kMemberCenter[] = "WDRMemberCenterController";
inline constexpr const char kMemberLogin[] = "WDRMemberLoginViewController";
inline constexpr const char kMemberReg[] = "WDRMemberRegViewController";
inline constexpr const char kMemberView[] = "WDRMemberViewController";
inline constexpr const char kPersonMyFavor[] = "WDRPersonMyFavorController";
inline constexpr const char kPersonCollection[] = "WDRPersonCollectionController";
inline constexpr const char kPersonalCommentList[] = "WDRPersonalCommentListController";
inline constexpr const char kPersonalNoteList[] = "WDRPersonalNoteListController";
inline constexpr const char kPersonalTravelNoteList[] = "WDRPersonalTravelNoteListController";
inline constexpr const char kSuggest[] = "WDRSuggestController";
// Activities.
inline constexpr const char kSignIn[] = "WDRSignInController";
inline constexpr const char kSignInActivity[] = "WDRSignInActivityController";
inline constexpr const char kActivityMap[] = "WDRActivityMapController";
inline constexpr const char kActivityPrize[] = "WDRActivityPrizeController";
// Microblog.
inline constexpr const char kSysWeiBoSet[] = "WDRSysWeiBoSetController";
inline constexpr const char kShareMicBo[] = "ShareMicBoView";
inline constexpr const char kSinaSend[] = "WDRSinaSendViewController";
inline constexpr const char kQwSend[] = "WDRQwSendViewController";
inline constexpr const char kWySend[] = "WDRWySendViewController";
inline constexpr const char kTrendList[] = "WDRTrendListController";
// The services' log-in pages, for a member log-in with a microblog account.
inline constexpr const char kSinaAuthorize[] = "SinaAuthorizeController";
inline constexpr const char kQwView[] = "WDRQwViewController";

}  // namespace wandora::screens
