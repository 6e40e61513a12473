// The point tree view: jobs, reference points and rovers laid out as a tree with 21 columns and a context
// menu. The main frame never shows it and nothing fills it; it exists as the nominal view of the program.
#pragma once
#include <QWidget>

class QStandardItemModel;
class QTreeView;

class CNoktaTreeView : public QWidget {
    Q_OBJECT
public:
    explicit CNoktaTreeView(QWidget* parent = nullptr);

    QTreeView* Tree() const { return m_pGrid; }
    // Column titles and widths of the tree grid.
    static const QStringList& ColumnTitles();
    static const QList<int>& ColumnWidths();
    bool CommandFlag() const { return m_bCmdFlag1; }

    void OnCollapseAll();
    bool OnUpdateDrawCad() const { return m_bCmdFlag1; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnGridSelChanged();

    QTreeView* m_pGrid = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    bool m_bCmdFlag1 = false;
};
