#pragma once

#include <QColor>

// The skin's colours in one place. The brand green is the tint every
// navigation bar gets (WDRSysConfig::getWDRGreen: 0.5216, 0.7176, 0.1333);
// orange marks what is chosen, playing or asks for attention.
namespace skin::palette {

inline const QColor kGreen{133, 183, 34};
inline const QColor kGreenDark{96, 140, 18};
inline const QColor kGreenDeep{70, 106, 14};
inline const QColor kGreenLight{168, 208, 84};
inline const QColor kGreenPale{236, 245, 218};

inline const QColor kOrange{243, 152, 30};
inline const QColor kOrangeDark{214, 118, 10};
inline const QColor kOrangeLight{252, 196, 110};

inline const QColor kCharcoal{47, 52, 56};
inline const QColor kCharcoalLight{68, 75, 80};

inline const QColor kWhite{255, 255, 255};
inline const QColor kPaper{248, 248, 244};
inline const QColor kGreyBg{238, 239, 236};
inline const QColor kGreyLine{210, 213, 210};
inline const QColor kGreyIcon{170, 175, 178};
inline const QColor kGreyText{105, 105, 105};
inline const QColor kGreyDark{130, 134, 136};

// Microblog services: one colour each so that the three are told apart.
inline const QColor kSina{224, 73, 58};
inline const QColor kTencent{46, 139, 216};
inline const QColor kNetEase{186, 40, 52};

// Map markers, one colour per hotspot type.
inline const QColor kMarkerSight{133, 183, 34};
inline const QColor kMarkerHotel{74, 118, 196};
inline const QColor kMarkerFood{243, 152, 30};
inline const QColor kMarkerShopping{212, 82, 118};
inline const QColor kMarkerFun{136, 96, 188};

}  // namespace skin::palette
