#pragma once
// What makes every choice of the window visible and reachable without moving a control: tooltips
// that tell what a picture holds and the whole value of a field or label too narrow for it, the
// pictures in the Tab order after the design's own chain with the Menu key, Shift+F10 and Delete,
// a visible mark on the focused picture, and plain-word names for screen readers. In flow the
// built window and its battle state; nothing flows back into the calculation.

#include <QObject>
#include <QString>

class QLabel;
class QWidget;
class TForm1;

class WindowAccess : public QObject {
    Q_OBJECT
public:
    // Call once the controls are built; the helper lives as long as the window.
    explicit WindowAccess(TForm1 *form);

    // A label's new text: its accessible name carries the value, and the change is announced.
    static void LabelChanged(QLabel *label, int number);
    // A picture's new content: its name and description follow once the selection has written
    // all its values.
    static void PictureChanged(TForm1 *form, int image);

    // The tooltip the control shows now: what a picture holds, the whole value of a field or
    // label that does not fit, else the design's hint.
    static QString ToolTipFor(TForm1 *form, const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FollowFocus(QWidget *now);

    TForm1 *m_form;
    QWidget *m_focusMark;
};
