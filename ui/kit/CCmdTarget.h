// Something that handles numeric commands: a view, the main frame or the application. The command router
// asks the active view first, then the frame, then the application.
#pragma once
#include <optional>

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the command and returns true when it is handled here; false passes it on.
    virtual bool OnCmdMsg(int id) = 0;
    // The enabling of a command handled here; std::nullopt when it is not handled here.
    virtual std::optional<bool> OnUpdateCmd(int id) const = 0;
};
