#pragma once

#include <memory>
#include <vector>

#include "store/records/WDRImg.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The paged picture strip at the top of the hotspot and picture-note
// details: page i shows picture i (web picture base + `midImg`, placeholder
// "img_none_2.jpg"); touching a picture opens the photo viewer over
// `screen` at that picture, with the web-site addresses of all of them.
std::shared_ptr<ui::ScrollView> makeDetailPictureStrip(ui::ViewController& screen, AppContext& app,
                                                       const std::vector<WDRImg>& pictures, ui::Rect frame);

}  // namespace wandora
