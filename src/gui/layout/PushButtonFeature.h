#pragma once
// The base of every push-button feature. A variant decides only what a
// click runs: its buildCommand makes the button's command invoker and may set
// the control id, the extra style and the balloon mode. The shared build
// lays the button out ("x", "y", "width", "height", 22 units by default),
// makes it (an image push button when "image_name" is not empty), its
// balloon, the layout's "actions" behind the variant's own command (so that
// they run only once that command succeeded) and the feature's icon, all in
// one plain container, the feature's result. Its children are, in order:
// the "@children" components, the button, the balloon icon, the icon.
//
// Balloon modes: automatic gives a balloon only to a button named after a
// setting of the dialog, with a NoValueItemCoordinator that shows the
// container disabled while the setting is locked; manual always gives one,
// centred on the button; none gives none.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui::framework {
class CommandBindingBase;
class CommandInvoker;
struct ScreenLinks;
}  // namespace gui::framework

namespace gui::layout {

class PushButtonFeature : public BasicFeature {
public:
    enum class BalloonMode : std::uint32_t { automatic = 0, manual = 1, none = 2 };

    void link(const ParameterHash&) override {}
    // Asks buildCommand first; without a command invoker nothing is built.
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context", before anything is made.
    void build(const std::wstring& name, const ParameterHash& params) override;
    // Makes the invoker a click runs and holds it (keeping it too); answers
    // whether the feature now holds one.
    virtual bool buildCommand(const std::wstring& name, const ParameterHash& params) = 0;

    // 0xFFFF: the component takes the next free id of the screen's pool.
    [[nodiscard]] std::uint16_t controlId() const noexcept { return static_cast<std::uint16_t>(controlId_); }
    [[nodiscard]] std::uint32_t extraStyle() const noexcept { return extraStyle_; }
    [[nodiscard]] const std::shared_ptr<gui::framework::CommandInvoker>& commandInvoker() const noexcept
    {
        return commandInvoker_;
    }
    [[nodiscard]] BalloonMode balloonMode() const noexcept { return balloonMode_; }

protected:
    // "balloon_mode" as a text: exactly "manual" or "none" sets that mode;
    // any other text, another kind of value or none leaves the mode as it is.
    void readBalloonMode(const ParameterHash& params);
    // Makes, keeps and holds the invoker of the command (which may be
    // empty) on the screen's context; answers whether one is held.
    bool holdCommandInvoker(const std::wstring& name, const gui::framework::ScreenLinks& links,
                            const std::shared_ptr<gui::framework::CommandBindingBase>& command);

    std::int32_t controlId_ = -1;   // a 16-bit id in a 32-bit word: all ones is 0xFFFF
    std::uint32_t extraStyle_ = 0;  // the style field of the button's rectangle
    std::shared_ptr<gui::framework::CommandInvoker> commandInvoker_;
    BalloonMode balloonMode_ = BalloonMode::automatic;
};

}  // namespace gui::layout
