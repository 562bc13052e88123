#pragma once

#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Image;
}

namespace clientcore {

// What can be shared into the meeting: displays, applications and their windows. Screens are named by
// their index in the display layer's list.

// A display, as sharing knows it.
struct ShareableScreen {
    int index = 0;
    std::string name;
    bool operator==(const ShareableScreen&) const = default;
};

// Where a shareable application or window is: which display (its index from 0).
struct ShareableAppScreen {
    int index = 0;
    ShareableScreen screen;
    bool operator==(const ShareableAppScreen&) const = default;
};

class ShareableApp;

class ShareableWindow final {
public:
    ShareableWindow(int id, std::string name, std::optional<ShareableAppScreen> screenInfo, int ownerPID)
        : id(id)
        , name(std::move(name))
        , screenInfo(std::move(screenInfo))
        , ownerPID(ownerPID)
    {
    }
    const int id;
    // May be empty.
    const std::string name;
    const std::optional<ShareableAppScreen> screenInfo;
    const int ownerPID;
    std::weak_ptr<ShareableApp> owner;
};

// An application with windows on one display; an application on N displays is N of these, with the
// same pid.
class ShareableApp final {
public:
    ShareableApp(std::string name, int pid, ShareableAppScreen screenInfo, bool onMultipleScreens)
        : name(std::move(name))
        , pid(pid)
        , screenInfo(std::move(screenInfo))
        , onMultipleScreens(onMultipleScreens)
    {
    }
    const std::string name;
    const int pid;
    const ShareableAppScreen screenInfo;
    const bool onMultipleScreens;
    // The program's icon, when its windows carry one.
    std::shared_ptr<kit::Image> icon;
    const std::shared_ptr<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableWindow>>>> windows =
        std::make_shared<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableWindow>>>>(
            std::vector<std::shared_ptr<ShareableWindow>>{});
};

} // namespace clientcore
