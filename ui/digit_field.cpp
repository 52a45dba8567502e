#include "ui/digit_field.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

bool IsWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Keys that edit or move without typing a character keep their usual meaning.
bool IsEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return true;
    default: return false;
    }
}

// An item of QLineEdit's own context menu. Not every Qt names its items, so the caption QLineEdit
// gives it (in the user's language, before the shortcut) identifies it as well: the translation
// of Qt's own context, as QLineEdit itself looks it up.
bool IsItem(const QAction *action, QLatin1StringView name, const char *caption)
{
    return action->objectName() == name ||
        action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", caption);
}

// The menu's items with the keys that do the same in the field, which the menu names whatever the
// desktop's habit for context menus.
struct ItemKey {
    QLatin1StringView name;
    const char *caption;
    QKeySequence::StandardKey key;
};
constexpr ItemKey kItemKeys[] = {
    {QLatin1StringView("edit-undo"), "&Undo", QKeySequence::Undo},
    {QLatin1StringView("edit-redo"), "&Redo", QKeySequence::Redo},
    {QLatin1StringView("edit-cut"), "Cu&t", QKeySequence::Cut},
    {QLatin1StringView("edit-copy"), "&Copy", QKeySequence::Copy},
    {QLatin1StringView("edit-paste"), "&Paste", QKeySequence::Paste},
    {QLatin1StringView("select-all"), "Select All", QKeySequence::SelectAll},
};

// The Menu key, and Shift+F10 as on most desktops: the field's own menu.
bool IsMenuKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

}  // namespace

DigitField::DigitField(QWidget *parent) : QLineEdit(parent)
{
    // Dropped text would bypass the filter; a number field has no use for it.
    setAcceptDrops(false);
}

void DigitField::PasteFiltered(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (IsWholeNumber(trimmed))
        insert(trimmed);
}

void DigitField::UndoTyping()
{
    StepTyping(&QLineEdit::undo);
}

void DigitField::RedoTyping()
{
    StepTyping(&QLineEdit::redo);
}

void DigitField::StepTyping(void (QLineEdit::*step)())
{
    const QString before = text();
    (this->*step)();
    if (text() != before)
        Q_EMIT undone();
}

void DigitField::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy || event == QKeySequence::Cut || event == QKeySequence::SelectAll) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Undo) {
        UndoTyping();
        return;
    }
    // Ctrl+Y is redo on most desktops, whatever the platform's own binding.
    if (event == QKeySequence::Redo || event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        RedoTyping();
        return;
    }
    if (event == QKeySequence::Paste) {
        PasteFiltered(QApplication::clipboard()->text());
        return;
    }
    if (IsMenuKey(event)) {
        const QPoint at = cursorRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
        contextMenuEvent(&menu);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Q_EMIT enterPressed();
        return;
    }
    const QString text = event->text();
    const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    // Ctrl with a letter types a control character (Ctrl+Z is character 26): it is rejected too.
    const bool controlLetter = (event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z;
    if (digit || IsEditingKey(key) || (text.isEmpty() && !controlLetter)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Every other character, a blank, a sign, Escape or a control keystroke, is a Backspace.
    backspace();
}

void DigitField::inputMethodEvent(QInputMethodEvent *event)
{
    // A composed character (a dead key, a compose sequence, an input method) is typed text like
    // any other: a digit goes in, everything else acts as Backspace. Nothing half-composed is
    // shown in the field.
    const QString committed = event->commitString();
    event->accept();
    for (const QChar c : committed) {
        if (c >= u'0' && c <= u'9')
            insert(QString(c));
        else
            backspace();
    }
}

void DigitField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the window counts as leaving the field; a popup menu or
    // another window taking the focus does not.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        Q_EMIT focusLeft();
}

void DigitField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The field that has the focus when the window first comes up is ready to be typed over, as
    // after Tab: the first digits replace its text rather than follow it.
    if (!m_focusedBefore && event->reason() == Qt::ActiveWindowFocusReason)
        selectAll();
    m_focusedBefore = true;
}

void DigitField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        if (QApplication::clipboard()->supportsSelection())
            PasteFiltered(QApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        selectAll();
}

void DigitField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        for (const ItemKey &item : kItemKeys)
            if (!action->text().contains(u'\t') && IsItem(action, item.name, item.caption))
                action->setText(action->text() + u'\t' + QKeySequence(item.key).toString(QKeySequence::NativeText));
        if (IsItem(action, QLatin1StringView("edit-paste"), "&Paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteFiltered(QApplication::clipboard()->text()); });
        } else if (IsItem(action, QLatin1StringView("edit-undo"), "&Undo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &DigitField::UndoTyping);
        } else if (IsItem(action, QLatin1StringView("edit-redo"), "&Redo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &DigitField::RedoTyping);
        }
    }
    menu->popup(event->globalPos());
}
