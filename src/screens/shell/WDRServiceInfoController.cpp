/*
 * Holds the terms text as a static constant and shows it in a read-only text view that fills the
 * screen's root view and resizes with it. The view is created in viewDidLoad on the skin
 * background, with the default back button installed.
 */
#include "screens/shell/WDRServiceInfoController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/SkinBackground.h"
#include "ui/BackButton.h"

namespace wandora {

const char* const WDRServiceInfoController::kTerms =
    "漫途客服务条款\n\n"
    "一、服务内容\n漫途客为用户提供城市旅游攻略、景点信息、离线数据包下载、语音导游及会员互动等服务。\n\n"
    "二、手机客户端\n用户可免费下载和使用本客户端。使用过程中产生的网络流量费用由网络运营商收取。\n\n"
    "三、用户注册\n用户应提供真实、准确的注册信息，并妥善保管账号和密码，因保管不善造成的损失由用户自行承担。"
    "\n\n"
    "四、用户的权利和义务\n用户有权使用本服务发布点评、游记和分享内容；用户不得发布违反法律法规、侵犯他人权益"
    "的内容。\n\n"
    "五、服务提供者的权利和义务\n我们将尽力保证服务的稳定和信息的准确，并有权删除违反本条款的内容。\n\n"
    "六、免责声明\n攻略信息仅供参考，因信息变化、不可抗力或网络故障造成的损失，服务提供者不承担责任。";

WDRServiceInfoController::WDRServiceInfoController() {
  setTitle("服务条款");
}

void WDRServiceInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  // The view takes the root's bounds, and its autoresizing keeps it matching the root when the
  // screen size changes.
  text_ = std::make_shared<ui::TextView>(root->bounds());
  text_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  text_->setFont(ui::Font::named("Helvetica", 17));
  text_->setEditable(false);
  text_->setText(kTerms);
  root->addSubview(text_);
}

}  // namespace wandora
