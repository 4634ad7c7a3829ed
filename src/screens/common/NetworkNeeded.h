#pragma once

namespace wandora {

// For a function that needs the network (a route, a share): whether the
// network is reachable; when it is not, an alert ("温馨提示", "确定") tells
// the user "你的网络未链接" and the function does not run.
bool networkReachableOrTell();

}  // namespace wandora
