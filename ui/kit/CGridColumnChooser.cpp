/*
 * A non-modal tool window that mirrors the grid's columns as checkable list items and writes each
 * check change back to the grid. Refresh rebuilds the list on every show. The m_bFilling flag
 * marks the rebuild so that the itemChanged signals it causes are not taken as user choices.
 */
#include "CGridColumnChooser.h"
#include "CGridCtrl.h"
#include <QListWidget>
#include <QVBoxLayout>

CGridColumnChooser::CGridColumnChooser(CGridCtrl& grid, QWidget* parent) : QDialog(parent), m_grid(&grid) {
    setWindowTitle(QString::fromUtf8("Kolon Seçici"));
    setObjectName(QStringLiteral("GridColumnChooser"));
    setWindowFlag(Qt::Tool);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_pList = new QListWidget(this);
    layout->addWidget(m_pList);
    resize(200, 300);
    // The column index stored under UserRole identifies the column. The QPointer check ignores
    // changes once the grid is destroyed.
    connect(m_pList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_bFilling || !m_grid) return;
        m_grid->SetColumnVisible(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    });
}

void CGridColumnChooser::Refresh() {
    if (!m_grid) return;
    m_bFilling = true;
    m_pList->clear();
    for (int c = 0; c < m_grid->GetColumnCount(); ++c) {
        auto* item = new QListWidgetItem(m_grid->ColumnTitle(c), m_pList);
        item->setData(Qt::UserRole, c);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_grid->IsColumnVisible(c) ? Qt::Checked : Qt::Unchecked);
    }
    m_bFilling = false;
}

void CGridColumnChooser::showEvent(QShowEvent* event) {
    // Refreshing before the base show makes the window appear already filled with the grid's
    // current state.
    Refresh();
    QDialog::showEvent(event);
}
