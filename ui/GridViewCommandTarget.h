// A grid view as a command target of the router: it handles the commands of its own menus and of the
// ribbon and status bar that it knows, with its own enabling rules.
#pragma once
#include "CCmdTarget.h"
#include "CGridViewBase.h"

class GridViewCommandTarget : public CCmdTarget {
public:
    explicit GridViewCommandTarget(CGridViewBase& view) : m_view(view) {}
    bool OnCmdMsg(int id) override {
        if (!m_view.HandlesCommand(id)) return false;
        m_view.ExecuteCommand(id);
        return true;
    }
    std::optional<bool> OnUpdateCmd(int id) const override {
        if (!m_view.HandlesCommand(id)) return std::nullopt;
        return m_view.IsCommandEnabled(id);
    }

private:
    CGridViewBase& m_view;
};
