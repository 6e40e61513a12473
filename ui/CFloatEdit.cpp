/*
 * Keeps a line edit limited to one plain decimal number by checking every way text can enter it.
 * Typed keys, pasted clipboard text and committed input-method text all go through InsertChecked,
 * which builds the text the edit would hold and inserts only when Accepts allows it. Drops, the
 * context menu and middle-button paste are switched off, so none of them can get past that check.
 * Value parses the current text only when it is asked for, with a comma read as the point.
 */
#include "CFloatEdit.h"
#include "NumberText.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace {

// Commas become points so the parser sees only one form; "1,5" is read as "1.5".
QString WithDecimalPoint(QString text) { return text.replace(u',', u'.'); }

}  // namespace

CFloatEdit::CFloatEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CFloatEdit::SetValue(float value) { setText(QString::fromStdString(FormatC("%.6g", static_cast<double>(value)))); }

std::optional<double> CFloatEdit::Value() const {
    double value = 0;
    const std::string text = WithDecimalPoint(this->text()).toStdString();
    // Both checks must pass: Accepts refuses anything but ASCII digits, one separator and an
    // allowed leading minus, and ParseDouble must read a number; infinity and NaN are refused as
    // well.
    if (!Accepts(this->text()) || !ParseDouble(text, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Empty text and a lone "." or "-" pass here, so a number can be typed one character at a time.
bool CFloatEdit::Accepts(const QString& text) const {
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit alone would also admit digits from other scripts, such as Arabic-Indic digits,
        // so the code point must be ASCII as well.
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == u'.' || c == u',') {
            if (point) return false;
            point = true;
            continue;
        }
        // The minus counts only at index 0, so "-1" passes and "1-" is refused.
        if (c == u'-' && m_bAllowNegative && i == 0) continue;
        return false;
    }
    return true;
}

void CFloatEdit::InsertChecked(const QString& text) {
    const QString typed = WithDecimalPoint(text);
    // This simulates the edit before making it. Typed text replaces the selection, or goes in at
    // the caret. With "12" and the caret at 1, typing "," gives "1.2", which is accepted.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    QString result = this->text();
    result.replace(start, length, typed);
    // An empty insert, such as an empty clipboard, also beeps.
    if (typed.isEmpty() || !Accepts(result)) {
        QApplication::beep();
        return;
    }
    // The converted text is inserted, so a typed comma is stored as a point.
    insert(typed);
}

void CFloatEdit::keyPressEvent(QKeyEvent* event) {
    // Paste is checked first because Ctrl+V carries the Control modifier, so the printable test
    // below would hand it to QLineEdit's own unchecked paste.
    if (event->matches(QKeySequence::Paste)) {
        // Trimming stops a trailing newline or spaces from the copied text making the paste fail.
        InsertChecked(QApplication::clipboard()->text().trimmed());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without a printable character (arrows, delete, Enter, shortcuts) keep their usual meaning.
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        InsertChecked(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CFloatEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // Pre-edit events, while a composition is still in progress, pass through so the composition
    // shows; only committed text is checked.
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The event is accepted without being passed on, so QLineEdit never inserts the commit itself.
    event->accept();
    InsertChecked(commit);
}

void CFloatEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button would paste the selection unchecked.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
