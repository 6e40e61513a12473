// A matched-pair grid of the matching page: every pair ("Tüm Eşleşmeler") or only the pairs that break a
// limit ("Tecvizi geçen Eşleşmeler"). Differences beyond their limit are shown in red, pairs that share
// their first point with another pair on a light-yellow row. Each row carries the pair's running index;
// the view holds nothing else per row, and reads a row's pair from the document when the row is shown.
#pragma once
#include "CGridModel.h"
#include "CGridViewBase.h"
#include "MatchLimits.h"
#include <vector>

class CEslenenNoktaView : public CGridViewBase {
    Q_OBJECT
public:
    enum Column {
        COL_NUMBER = 0, COL_NAME1, COL_NAME2, COL_EPOCHS1, COL_EPOCHS2, COL_DE, COL_DN, COL_DH, COL_HOURS,
        COLUMN_COUNT
    };
    // beyondLimits: the page of the pairs that break a limit.
    CEslenenNoktaView(CVemiraGNSSDoc& doc, bool beyondLimits, QWidget* parent = nullptr);

    bool IsBeyondLimitsPage() const { return m_bBeyondLimits; }
    // Every pair of the document's match list.
    void FillAllMatches();
    // The pairs that break at least one of the document's limits.
    void FillMatchesBeyondTolerance();
    // Fills the page with what it lists, with the document's present limits.
    void Refill();

    bool IsCommandEnabled(int id) const override;
    QList<int> ContextMenuCommands() const override;
    void UpdateFlags() override;

    // The duration text of a time difference in hours.
    static QString FormatDuration(float hours);

protected:
    bool HandleCommand(int id) override;
    QString CommandText(int id) const override;
    // A fill made while the page was hidden gives the grid the keyboard focus when the page is shown.
    void showEvent(QShowEvent* event) override;

private:
    void Fill(bool beyondOnly);
    // The grid's row for the pair listed at that row, and one cell of a pair's row.
    CGridModel::Row PairRow(int rowIndex) const;
    static QVariant PairCell(int rowIndex, const CEslesenNokta& pair, int column);
    // "Seçili Eşleşmeyi İptal Et": the pair of the current row is cancelled.
    void OnCancelMatch();

    bool m_bBeyondLimits = false;
    std::vector<int> m_pairIndexes;  // the running index of the pair of each row
    MatchLimits m_limits;            // the limits the last fill marked the pairs by
    bool m_bFocusWhenShown = false;  // filled while hidden: the grid takes the focus once shown
};
