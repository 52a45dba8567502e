#pragma once
#include <QLineEdit>

// An input field of the calculator: digits only. Any other typed or composed character acts as
// Backspace; copy, cut, paste, select all, undo and redo do their usual job, and pasted text reaches the field only
// when it is a whole number. A click selects the whole text, and so does the focus the field has
// when the window first comes up. The Menu key and Shift+F10 open the field's menu.
class DigitField : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitField(QWidget *parent = nullptr);

    // Inserts `text` in place of the selection when it is a whole number; otherwise nothing.
    void PasteFiltered(const QString &text);

    // Undo and redo, from the keys or the field's menu; `undone` follows when the text changed.
    void UndoTyping();
    void RedoTyping();

Q_SIGNALS:
    void enterPressed();
    void undone();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs QLineEdit's undo or redo, then `undone` when the text changed.
    void StepTyping(void (QLineEdit::*step)());

    bool m_focusedBefore = false;
};
