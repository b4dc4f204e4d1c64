#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>

namespace platform {
class Object;
}

/// The rate prompt of the title menu: the result screen's rule with a period of 5 by default, and
/// "Rate" always opens the store page. It shares "countRun" and "rateCount" with the result screen.
class MenuRate final : public platform::Component {
public:
    /// The prompt (scene); shown or hidden when the menu starts.
    platform::Handle<platform::Object> panelRate;
    int rateCount = 0;
    int countRun = 0;
    /// The app's store page.
    std::string storePage;
    /// False when the title comes back from a demo: that is no visit of the player's, so the rule
    /// neither counts it nor shows the prompt.
    bool countsVisit = true;

    void Rate();
    void Later();

protected:
    void onFirstTick() override;

private:
    void hide();
};
