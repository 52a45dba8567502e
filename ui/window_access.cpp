#include "calculator/control_names.h"
#include "calculator/form_design.h"
#include "calculator/form_view.h"
#include "layout/window_layout.h"
#include "ui/calculator_window.h"
#include "ui/window_access.h"

#include "ui/digit_field.h"
#include "ui/picture_tips.h"
#include "ui/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

namespace fd = form_design;

namespace {

// The design row of a control of the canvas, nullptr for anything else.
const fd::Control *DesignOf(const QWidget *widget)
{
    const std::size_t index = fd::ControlIndex(widget->objectName().toStdString());
    return index < fd::kControls.size() ? &fd::kControls[index] : nullptr;
}

int NumberOf(const fd::Control &design)
{
    const std::optional<ControlRef> ref = fd::RefOf(design);
    return ref ? ref->number : 0;
}

// The place a picture control shows; nothing for icons.
std::optional<PicturePlace> PlaceOf(const fd::Control &design)
{
    return design.kind == fd::Kind::Picture ? PlaceOfPicture(NumberOf(design)) : std::nullopt;
}

QString FieldName(int edit)
{
    return Named(::FieldName(edit));
}

// A label's name with its value: "Wave 1, defenders left: 276". Captions are named by their text.
QString LabelName(int label, const QString &text)
{
    const std::optional<ControlName> name = ValueLabelName(label);
    return name ? Named(*name, text) : text;
}

bool IsValueLabel(int label)
{
    return ValueLabelName(label).has_value();
}

// The balance slider is read by the shares the labels beside it show ("Melee 70 %, ranged 30 %"),
// not by its position, which the player never sees. The bare "%" signs and the line under wave 1
// are marked invisible to screen readers, which skip them, and the line is a separator, not a
// text field; both keep their names for a reader that asks.
QString BalanceShares(TForm1 *form)
{
    return Named({kBalanceShares}, form->Label(kMeleePercentLabel)->text())
        .arg(form->Label(kRangedPercentLabel)->text());
}

class BalanceAccessible : public QAccessibleWidget {
public:
    explicit BalanceAccessible(QWidget *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            if (auto *form = qobject_cast<TForm1 *>(widget()->window()))
                return BalanceShares(form);
        return QAccessibleWidget::text(kind);
    }
};

class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget *widget)
        : QAccessibleWidget(widget, qobject_cast<QLabel *>(widget) ? QAccessible::StaticText : QAccessible::Separator)
    {}
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
};

// Whether the control has an interface of its own for screen readers: the slider, a decoration.
bool HasOwnInterface(const QObject *object)
{
    if (!object || !object->isWidgetType())
        return false;
    const QString name = object->objectName();
    return name == QLatin1String("ScrollBar1") || IsDecoration(name.toStdString());
}

QAccessibleInterface *AccessibleFor(const QString &, QObject *object)
{
    if (!HasOwnInterface(object))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (object->objectName() == QLatin1String("ScrollBar1"))
        return new BalanceAccessible(widget);
    return new DecorationAccessible(widget);
}

// A new name is announced to screen readers, which read a changed value from it: setting the
// name announces it once (a second announcement had it read twice).
void Rename(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// The window's control of a design row, by its number: no search among the canvas's children.
QWidget *WidgetOf(TForm1 *form, const fd::Control &design)
{
    switch (design.kind) {
    case fd::Kind::EditField:
    case fd::Kind::Rule: return form->Edit(NumberOf(design));
    case fd::Kind::Label: return form->Label(NumberOf(design));
    case fd::Kind::Picture:
    case fd::Kind::Icon: return form->Image(NumberOf(design));
    case fd::Kind::CheckBox: return form->FrontBox();
    case fd::Kind::Slider: return form->Balance();
    }
    return nullptr;
}

void NamePicture(TForm1 *form, QWidget *picture, PicturePlace place)
{
    const TBattleState &state = form->Session().State();
    Rename(picture, PictureTips::Name(state, place));
    picture->setAccessibleDescription(PictureTips::Description(state, place));
}

// Names and describes one control of the design in plain words.
void Describe(TForm1 *form, QWidget *widget, const fd::Control &design)
{
    const int number = NumberOf(design);
    switch (design.kind) {
    case fd::Kind::EditField:
        widget->setAccessibleName(FieldName(number));
        widget->setAccessibleDescription(WindowAccess::tr("Digits only. Enter, or leaving the field, recalculates."));
        break;
    case fd::Kind::Rule:
        widget->setAccessibleName(FieldName(number));
        widget->setAccessibleDescription(WindowAccess::tr("A line; takes no input."));
        break;
    case fd::Kind::Label: {
        const auto *label = static_cast<const QLabel *>(widget);
        widget->setAccessibleName(LabelName(number, label->text()));
        widget->setAccessibleDescription(!design.hint.empty() ? ToQ(design.hint)
                                             : IsValueLabel(number)
                                             ? WindowAccess::tr("Result of the last recalculation.")
                                             : WindowAccess::tr("Caption."));
        break;
    }
    case fd::Kind::Picture:
        if (const std::optional<PicturePlace> place = PlaceOf(design))
            NamePicture(form, widget, *place);
        break;
    case fd::Kind::Icon:
        widget->setAccessibleName(Named(IconName(design.wave), ToQ(design.hint)));
        widget->setAccessibleDescription(WindowAccess::tr("Icon."));
        break;
    case fd::Kind::CheckBox:
        widget->setAccessibleName(ToQ(design.text));
        widget->setAccessibleDescription(
            WindowAccess::tr("Ticked, the attack goes at the gate too and the gate's controls are shown."));
        break;
    case fd::Kind::Slider:
        widget->setAccessibleName(Named({kBalanceName}));
        widget->setAccessibleDescription(
            WindowAccess::tr("Left end: all melee. Each step right makes one more per cent ranged."));
        break;
    }
}

// Whether a field's or label's text shows whole: inside the field, inside a label's design width
// and short of the next control to its right.
bool Fits(const QWidget *widget, const fd::Control &design)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(widget)) {
        const int margins = field->textMargins().left() + field->textMargins().right() + 4;  // the field's own 2 + 2
        return field->fontMetrics().horizontalAdvance(field->text()) <= field->width() - margins;
    }
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label)
        return true;
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (const int width = layout::PlaceOf(design).width; width > 0 && needed > width)
        return false;
    const QRect text(label->pos(), QSize(needed, label->height()));
    for (const QObject *child : label->parentWidget()->children()) {
        const auto *other = qobject_cast<const QWidget *>(child);
        if (!other || other == label || !other->isVisible() || !DesignOf(other))
            continue;
        const QRect neighbour = other->geometry();
        if (neighbour.left() > text.left() && text.intersects(neighbour))
            return false;
    }
    return true;
}

// Drawn around the focused picture or slider, whose styles show no focus of their own. The
// window's colours are fixed, so a fixed dark line with a white one inside stays visible on
// every desktop theme.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("FocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0, 0, 128), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
};

constexpr int kMarkOutside = 3;

}  // namespace

WindowAccess::WindowAccess(TForm1 *form) : QObject(form), m_form(form), m_focusMark(new FocusMark(form->Canvas()))
{
    setObjectName(QStringLiteral("WindowAccess"));
    static const bool factory = (QAccessible::installFactory(AccessibleFor), true);
    Q_UNUSED(factory);
    // A screen reader running while the controls were built has Qt's own interfaces for them,
    // made before they had their names: those go, and the next question gets the names' ones.
    for (QObject *object : form->Canvas()->children()) {
        if (!HasOwnInterface(object))
            continue;
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
        if (made && !dynamic_cast<BalanceAccessible *>(made) && !dynamic_cast<DecorationAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    connect(form->Balance(), &QScrollBar::valueChanged, this, [form] {
        // The shares follow the slider once the session has written them.
        QTimer::singleShot(0, form->Balance(), [form] {
            QAccessibleValueChangeEvent event(form->Balance(), BalanceShares(form));
            QAccessible::updateAccessibility(&event);
        });
    });
    // The pictures follow the design's own Tab chain, which ends at the slider.
    QWidget *previous = form->Balance();
    for (const fd::Control &design : fd::kControls) {
        QWidget *widget = WidgetOf(form, design);
        Describe(form, widget, design);
        if (design.kind == fd::Kind::EditField || design.kind == fd::Kind::Label || PlaceOf(design))
            widget->installEventFilter(this);
        if (PlaceOf(design)) {
            // Tab reaches a picture; a click on one still leaves the focus in its field.
            widget->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { FollowFocus(now); });
}

void WindowAccess::LabelChanged(QLabel *label, int number)
{
    Rename(label, LabelName(number, label->text()));
}

void WindowAccess::PictureChanged(TForm1 *form, int image)
{
    const std::optional<PicturePlace> place = PlaceOfPicture(image);
    if (!place)
        return;
    QWidget *picture = form->Image(image);
    QTimer::singleShot(0, picture, [form, picture, place] { NamePicture(form, picture, *place); });
}

QString WindowAccess::ToolTipFor(TForm1 *form, const QWidget *widget)
{
    const fd::Control *design = DesignOf(widget);
    if (!design)
        return widget->toolTip();
    if (const std::optional<PicturePlace> place = PlaceOf(*design))
        return PictureTips::ToolTip(form->Session().State(), *place);
    if (Fits(widget, *design))
        return widget->toolTip();
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return QStringLiteral("%1: %2").arg(field->accessibleName(), field->text());
    return design->hint.empty() ? widget->accessibleName()
                                : QStringLiteral("%1\n%2").arg(ToQ(design->hint), widget->accessibleName());
}

bool WindowAccess::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::ToolTip) {
        const QString text = ToolTipFor(m_form, widget);
        if (text == widget->toolTip())
            return false;  // the design's hint, shown the usual way
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, widget);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const fd::Control *design = DesignOf(widget);
    if (!design || !PlaceOf(*design))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool menu =
        key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (menu) {
        m_form->OpenPictureMenu(NumberOf(*design), widget->mapToGlobal(widget->rect().center()));
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        m_form->Session().PictureDoubleClicked(NumberOf(*design));
        return true;
    }
    return false;
}

void WindowAccess::FollowFocus(QWidget *now)
{
    const bool marked = now && now->parentWidget() == m_form->Canvas() &&
        (now == m_form->Balance() || now->focusPolicy() == Qt::TabFocus);
    if (!marked) {
        m_focusMark->hide();
        return;
    }
    m_focusMark->setGeometry(now->geometry().adjusted(-kMarkOutside, -kMarkOutside, kMarkOutside, kMarkOutside));
    m_focusMark->raise();
    m_focusMark->show();
}
