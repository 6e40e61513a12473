#include "CNumEdit.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <cmath>

namespace {

// Where the decimal point (or a comma standing for it) is in the text, -1 without one.
int DecimalPointIndex(const QString& text) {
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == u'.' || text[i] == u',') return i;
    return -1;
}

QString WithDecimalPoint(QString text) { return text.replace(u',', u'.'); }

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A text on its way to a Turkish grouped number: 1 to 3 digits, points each followed by 3 digits, the last
// group still being typed ("4.417.", "4.417.1", "4.417.106"). Two points at least; with one point the text
// is an ordinary decimal number.
bool IsGroupingPrefix(const QString& text) {
    static const QRegularExpression grouping(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*\\.[0-9]{0,3}$"));
    return text.count(u'.') >= 2 && grouping.match(text).hasMatch();
}

// A Turkish grouped number with its decimal comma ("482.759,", "4.417.106,25") in the field's own form
// ("482759.", "4417106.25"); empty when the text is not one.
QString GroupedWithComma(const QString& text) {
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*$"));
    if (!grouped.match(text).hasMatch()) return {};
    return QString(text).remove(u'.').replace(u',', u'.');
}

}  // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setText(QString::fromStdString(m_strText));
}

void CNumEdit::Init(int decimals, double value) {
    m_nDecimals = decimals < 0 ? 0 : decimals;
    m_dValue = value;
    m_bAllowNegative = false;
    m_strText = FormatValue(value);
    setText(QString::fromStdString(m_strText));
}

std::string CNumEdit::FormatValue(double value) const {
    return FormatC(("%." + std::to_string(m_nDecimals) + "f").c_str(), value);
}

void CNumEdit::SetValue(double value) {
    m_dValue = value;
    m_strText = FormatValue(value);
    setText(QString::fromStdString(m_strText));
}

void CNumEdit::RefreshText() {
    m_strText = FormatValue(m_dValue);
    setText(QString::fromStdString(m_strText));
}

bool CNumEdit::Validate() {
    const std::string typed = text().toStdString();
    double value = 0;
    if (!ParseLeadingDecimal(typed, value)) {
        // Points and a comma that contradict each other: no prefix of the text is what the user meant.
        ShowMessage(FormatC("Girilen değer sayı olarak okunamadı: \"%s\"\nOndalık ayırıcı nokta ya da virgül "
                            "olabilir; binlik ayırıcı olarak nokta ancak ondalık virgülle birlikte ya da üçlü "
                            "gruplar halinde kullanılabilir (482.759,566).",
                            typed.c_str()));
        return false;
    }
    m_dValue = value;
    if (m_bRangeCheck && !(m_dValue >= m_dMin && m_dValue <= m_dMax)) {
        ShowMessage(FormatC("Girilen değer %.2lf ve %.2lf aralığında değil", m_dMin, m_dMax));
        return false;
    }
    m_strText = FormatValue(m_dValue);
    return true;
}

bool CNumEdit::Commit() {
    if (m_bCommitting) return true;
    m_bCommitting = true;
    const double previous = m_dValue;
    bool ok = Validate();
    if (ok) {
        RefreshText();
    } else {
        QApplication::beep();
        SetValue(previous);
    }
    m_bCommitting = false;
    return ok;
}

void CNumEdit::ShowMessage(const std::string& text) {
    if (m_pPrompt) {
        m_pPrompt->Show(text, PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, this);
    box.exec();
}

bool CNumEdit::IsValidChar(QChar ch) const {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? start + static_cast<int>(selectedText().size()) : start;
    // With two points or more the text is a Turkish grouped number being typed: the groups decide.
    const QString tentative = text().left(start) + ch + text().mid(end);
    if ((ch == u'.' || IsAsciiDigit(ch)) && tentative.count(u'.') >= 2)
        return m_nDecimals > 0 && IsGroupingPrefix(tentative);
    return IsValidCharFor(ch, text(), start, m_nDecimals, m_bAllowNegative);
}

bool CNumEdit::TypeGroupingComma() {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? start + static_cast<int>(selectedText().size()) : start;
    const QString plain = GroupedWithComma(text().left(start) + u',' + text().mid(end));
    if (plain.isEmpty()) return false;
    const int point = static_cast<int>(plain.indexOf(u'.'));
    if (m_nDecimals <= 0 || plain.size() - point - 1 > m_nDecimals) {
        QApplication::beep();
        return true;
    }
    setText(plain);
    setCursorPosition(point + 1);
    return true;
}

bool CNumEdit::IsValidCharFor(QChar ch, const QString& text, int start, int decimals, bool allowNegative) {
    // A comma is the decimal point a Turkish keyboard types: the same character under the same rules.
    const char16_t c = ch.unicode() == u',' ? u'.' : ch.unicode();
    // First filter: control characters, digits, a minus sign when allowed, a point when there are decimals.
    const bool control = c < 32;
    const bool digit = c >= u'0' && c <= u'9';
    if (!control && !digit && !(c == u'-' && allowNegative) && !(c == u'.' && decimals > 0)) return false;
    if (text.isEmpty()) return true;
    const int point = DecimalPointIndex(text);
    if (c == u'.') {
        if (point >= 0 || start == 0) return false;
    }
    if (c == u'-') {
        if (text.contains(u'-') || start != 0) return false;
    }
    if (c == 8) return true;  // backspace
    if (point >= 0) {
        if (start > point + decimals) return false;
        if (start > point && start < text.size() && text.size() - point - 1 >= decimals) return false;
    }
    return true;
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteChecked();
        return;
    }
    const QString typed = event->text();
    // A comma after Turkish grouping ("482.759" then ",") shows the grouping was meant: the points go and
    // the comma becomes the decimal point ("482759.").
    if (typed == QStringLiteral(",") && TypeGroupingComma()) {
        event->accept();
        return;
    }
    // Any other comma (the Turkish decimal separator, on the main keys or the keypad) types the point:
    // numbers here are always written with a point.
    if (typed == QStringLiteral(",")) {
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        return;
    }
    // Keys without a printable character (arrows, delete, Enter, shortcuts) keep their usual meaning.
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable && !IsValidChar(typed[0])) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumEdit::PasteChecked() {
    const QString clip = QApplication::clipboard()->text().trimmed();
    if (clip.isEmpty()) return;
    // A pasted Turkish grouped number ("482.759,566", "4.417.106") comes in as the number it writes;
    // separators that contradict each other ("482,759.566") are refused whole.
    const std::optional<std::string> plain = TypedNumberInCForm(clip.toStdString());
    if (!plain) {
        QApplication::beep();
        return;
    }
    const QString pasted = QString::fromStdString(*plain);
    // Every character must pass the filter as if it had been typed at the caret, one after another.
    QString tentative = text();
    int start = hasSelectedText() ? selectionStart() : cursorPosition();
    int end = hasSelectedText() ? start + static_cast<int>(selectedText().size()) : start;
    for (QChar ch : pasted) {
        if (ch.unicode() < 32 || !IsValidCharFor(ch, tentative, start, m_nDecimals, m_bAllowNegative)) {
            QApplication::beep();
            return;
        }
        tentative = tentative.left(start) + ch + tentative.mid(end);
        end = ++start;
    }
    insert(pasted);
}

void CNumEdit::focusInEvent(QFocusEvent* event) {
    if (!m_bCommitting) setText(QString::fromStdString(m_strText));
    QLineEdit::focusInEvent(event);
}

void CNumEdit::focusOutEvent(QFocusEvent* event) {
    Commit();
    QLineEdit::focusOutEvent(event);
}

void CNumEdit::mousePressEvent(QMouseEvent* event) {
    // The right button does nothing; the middle button would paste the selection unchecked.
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text goes through the same filter as typed characters, a comma as the point.
    const QString commit = event->commitString();
    if (commit == QStringLiteral(",") && event->preeditString().isEmpty() && TypeGroupingComma()) {
        event->accept();
        return;
    }
    for (QChar ch : commit) {
        if (!IsValidChar(ch)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    if (commit.contains(u',')) {
        QInputMethodEvent withPoint(event->preeditString(), event->attributes());
        withPoint.setCommitString(WithDecimalPoint(commit), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&withPoint);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
