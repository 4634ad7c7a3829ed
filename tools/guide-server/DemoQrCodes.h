#pragma once

#include <filesystem>

namespace guide {

class GuideServer;

// The codes posted at the demo's sign-in points, as pictures a desktop user
// can hand to the app's QR reader: one PNG per point of every activity in
// the site area's "qr" folder (served under the "Web site" address too),
// named "<activity>-<point number>-<hotspot>.png". Each encodes the site's
// download page with the point's hotspot, "<Web site>download.html?id=<hotspot>",
// so it must be written once the server knows its address. Returns the folder.
std::filesystem::path writeDemoQrCodes(GuideServer& server);

}  // namespace guide
