#pragma once

namespace platform {
class Scene;
}

namespace content {

/// Makes the outside services' persistent wrappers ("AdsManager", "FBManager", "RankManager") with the
/// identifiers of assets/config/settings.json, the rewarded video on, and the rewards pointed at the
/// screens that pay them. "Boot" calls it; a later copy of any of them removes itself.
void buildServices(platform::Scene& scene);

} // namespace content
