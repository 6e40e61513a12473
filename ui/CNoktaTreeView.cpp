/*
 * Builds a tree grid with 21 fixed titled columns over an empty item model, with whole-row
 * extended selection, columns that can't be moved and no sorting. Each selection change records
 * whether the current cell lies in the first column, and that flag alone enables the "Cad Çiz"
 * item of the right-click menu.
 */
#include "CNoktaTreeView.h"
#include "CommandIds.h"
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

const QStringList& CNoktaTreeView::ColumnTitles() {
    // A function-local static, built once on first call, so the returned reference stays valid for
    // the program's life.
    static const QStringList titles = {
        QStringLiteral("İş Adı"), QStringLiteral("Referans\n Nokta Adı"), QStringLiteral("Gezici Nokta Adı"),
        QStringLiteral("Oturum Zamanı"), QStringLiteral("Sağa"), QStringLiteral("Yukarı"),
        QStringLiteral("Elipsoit Yüksekliği"), QStringLiteral("Epok"), QStringLiteral("Ölçü Aralığı"),
        QStringLiteral("Uydu Sayısı"), QStringLiteral("hRms"), QStringLiteral("vRms"), QStringLiteral("PDOP"),
        QStringLiteral("Ağ"), QStringLiteral("Mesaj Tipi"), QStringLiteral("Durum"), QStringLiteral("Ölçü"),
        QStringLiteral("Anten Yük."), QStringLiteral("Enlem"), QStringLiteral("Boylam"), QStringLiteral("PointID"),
    };
    return titles;
}

const QList<int>& CNoktaTreeView::ColumnWidths() {
    // One width per title, in the same order: 21 entries.
    static const QList<int> widths = {80, 80, 80, 90, 90, 90, 80, 30, 30, 30, 30,
                                      30, 30, 30, 30, 30, 30, 30, 80, 80, 80};
    return widths;
}

CNoktaTreeView::CNoktaTreeView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new QTreeView(this);
    m_pGrid->setObjectName("treeGrid");
    m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pGrid->header()->setSectionsMovable(false);
    m_pGrid->setSortingEnabled(false);
    // The column count comes from the titles, so adding a title adds a column.
    m_pModel = new QStandardItemModel(0, ColumnTitles().size(), this);
    m_pModel->setHorizontalHeaderLabels(ColumnTitles());
    // Column 1's two-line title is the only right-aligned header.
    m_pModel->setHeaderData(1, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_pGrid->setModel(m_pModel);
    // Loops over the widths, not the titles: a column without a width keeps the default.
    for (int c = 0; c < ColumnWidths().size(); ++c) m_pGrid->setColumnWidth(c, ColumnWidths()[c]);
    layout->addWidget(m_pGrid);
    connect(m_pGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNoktaTreeView::OnGridSelChanged);
}

void CNoktaTreeView::OnGridSelChanged() {
    // With no selection the flag keeps its value.
    if (!m_pGrid->selectionModel()->hasSelection()) return;
    // The current index, not the selection, decides: a row selected from its first cell sets the
    // flag, one selected from any other cell clears it.
    m_bCmdFlag1 = m_pGrid->currentIndex().column() == 0;
}

void CNoktaTreeView::OnCollapseAll() { m_pGrid->collapseAll(); }

void CNoktaTreeView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("C"))->setData(Cmd::kTreeC);
    menu.addAction(QStringLiteral("D"))->setData(Cmd::kTreeD);
    menu.addAction(QStringLiteral("Collapse All"), this, &CNoktaTreeView::OnCollapseAll);
    QAction* cad = menu.addAction(QStringLiteral("Cad Çiz"));
    // Takes the flag from the last non-empty selection.
    cad->setEnabled(OnUpdateDrawCad());
    menu.addAction(QStringLiteral("GoogleMap Görüntüle"));
    menu.exec(event->globalPos());
}
