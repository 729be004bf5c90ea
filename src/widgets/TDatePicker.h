#pragma once

#include <QDateEdit>

#include <functional>

class QLineEdit;

// Date picker that shows the long date format and also takes a date typed as on paper:
// 20.03.2025, 20.3.2025, 20.03.25 or 20032025 (see DateText::ReadTypedDate).
//
// A digit typed while the picker shows its date starts a typed entry that replaces the shown
// text; digits and full stops follow (a comma counts as a full stop), Backspace, Delete and
// the cursor keys edit it. Enter or leaving the field takes the entry: a date that exists
// becomes the picker's date, anything else (31.02.2027, 11.13.2027, an unfinished 11.01) is
// refused: the picker shows its date unchanged, marked, with a hint that says why, until its
// date changes or a new entry begins. Escape drops the entry. Paste works the
// same way with a date text. Tab leaves the field (rather than stepping through the day, month
// and year of the shown date). Keys and clicks that do not belong to the typed entry work on
// the shown date as in any date picker.
class TDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit TDatePicker(QWidget* parent = nullptr);

    // Whether a typed entry is in progress (the field shows digits and full stops).
    bool isTyping() const;
    // Whether the picker is taking a typed entry as its date (true while its date changes so).
    bool isTakingEntry() const { return m_takingEntry; }
    // The hint of the refused entry while the field is marked; empty when it is not.
    const QString& refusal() const { return m_refusal; }
    // The hint shown when the typed text is refused.
    static QString refusalHint(const QString& text);

signals:
    // A typed text was refused; the picker kept its date.
    void dateRefused(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the typed entry (or refuses it) and shows the picker's date again.
    void finishTyping();
    void dropTyping();
    void typeText(const QString& text);
    void editEntry(const std::function<void(QLineEdit&)>& change);
    void markRefused(const QString& text);
    void clearRefusal();

    QString m_refusal;
    bool m_takingEntry = false;
    // The tooltip the picker had before a refusal put its hint there.
    QString m_ownToolTip;
};
