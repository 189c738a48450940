// The virtual controller's own settings: "vxController.ini" in the
// machine-wide folder. Whether its window stays on top of the others, and
// for each flash file which inputs are push buttons (on while the mouse
// holds them down) rather than switches.
//
// Every read looks at the file afresh and every change is written at once,
// whole and atomically, with what the file holds besides (the push buttons
// another controller keeps for its flash file) left as it was. A flash file
// is known by the file its name leads to, so two names of one flash share
// its push buttons.
#pragma once

#include <set>
#include <string>

#include "platform/FileIo.h"

namespace vx::controller {

class ControllerSettings {
  public:
    explicit ControllerSettings(std::string path) : path_(std::move(path)) {}
    // "vxController.ini" in the machine-wide folder.
    static std::string DefaultPath();
    const std::string& Path() const { return path_; }

    bool StayOnTop() const;
    IoResult SetStayOnTop(bool on) const;

    // The inputs of the flash file that are push buttons, by point (X17 is
    // point 15); X names in the file that are no input are passed over.
    std::set<int> PushButtons(const std::string& flash) const;
    // An empty set forgets the flash file.
    IoResult SetPushButtons(const std::string& flash, const std::set<int>& points) const;

  private:
    std::string path_;
};

}  // namespace vx::controller
