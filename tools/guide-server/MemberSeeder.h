#pragma once

namespace guide {

class GuideServer;

// Demo data of the member side, added once to an empty member database after
// the guide content is seeded: two members (mobile 13800138000 with password
// "wandora1", 13900139000 with "wandora2"), reviewed comments on the first
// hotspots of every city, personal guides, a travel note, two favourites, and
// one running check-in activity per city over its first three hotspots.
void seedMemberDemo(GuideServer& server);

}  // namespace guide
