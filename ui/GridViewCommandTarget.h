// A grid view as a command target of the router: it handles the commands of its own menus and of the
// ribbon and status bar that it knows, with its own enabling rules.
#pragma once
#include "CCmdTarget.h"
#include "CCommandRouter.h"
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

// Registers a grid view with the router; its command target lives as long as the view.
inline void RegisterGridView(CCommandRouter& router, CGridViewBase* view) {
    auto* target = new GridViewCommandTarget(*view);
    QObject::connect(view, &QObject::destroyed, [target] { delete target; });
    router.RegisterView(view, target);
}
