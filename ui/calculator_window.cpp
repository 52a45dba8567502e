#include "ui/calculator_window.h"

#include "engine/error.h"
#include "calculator/form_view.h"
#include "ui/digit_field.h"
#include "ui/message_text.h"
#include "calculator/form_design.h"
#include "layout/window_layout.h"
#include "ui/design_place.h"
#include "ui/picture_files.h"
#include "ui/player_tools.h"
#include "ui/picture_tips.h"
#include "ui/qt_text.h"
#include "ui/window_access.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace fd = form_design;
namespace lo = layout;

namespace {

constexpr int kMenuPictureWidth = 60;  // as wide as a unit's picture in the window

// The number a field, label or picture has in the design (Edit15 is 15).
int NumberOf(const fd::Control &design)
{
    return fd::RefOf(design)->number;
}

QColor ToColour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The design's colours for a control, whatever the desktop's palette: the background of its role
// behind the text of its role, in every state. Selected text keeps the desktop's highlight, which
// is made to be read.
QPalette DesignPalette(lo::TextRole textRole, lo::BackgroundRole backgroundRole)
{
    QPalette palette;
    const QColor background = ToColour(lo::BackgroundColour(backgroundRole));
    const QColor text = ToColour(lo::TextColour(textRole));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = group == QPalette::Disabled ? ToColour(lo::kDisabledText) : text;
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(group, role, background);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, ink);
    }
    return palette;
}

// The design's own family where the desktop has it, else the first substitute it has, found once
// for each face. Asking for a family the desktop lacks costs a search of the font matcher's whole
// fallback list for every font, and makes fonts of faces that end in the same family distinct.
const QStringList &FamiliesOf(lo::Face face)
{
    static const auto found = [] {
        // The installed families themselves: hasFamily() would also ask the font matcher for
        // aliases, at the cost of a font match each.
        const QStringList installed = QFontDatabase::families();
        std::array<QStringList, lo::kFontSubstitutions.size()> families;
        for (std::size_t i = 0; i < families.size(); ++i) {
            const lo::FontSubstitution &substitution = lo::kFontSubstitutions[i];
            for (const std::string_view family :
                 {substitution.design_family, substitution.substitutes[0], substitution.substitutes[1]})
                families[i] << ToQ(family);
            for (const QString &family : std::as_const(families[i]))
                if (installed.contains(family, Qt::CaseInsensitive)) {
                    families[i] = QStringList{family};
                    break;
                }
        }
        return families;
    }();
    for (std::size_t i = 0; i < found.size(); ++i)
        if (lo::kFontSubstitutions[i].face == face)
            return found[i];
    return found.front();
}

QFont DesignFont(const lo::Font &font)
{
    QFont qfont;
    qfont.setFamilies(FamiliesOf(font.face));
    qfont.setPixelSize(font.pixel_height);
    qfont.setWeight(static_cast<QFont::Weight>(lo::WeightOf(font)));
    return qfont;
}

// A picture or icon: shows its bitmap unscaled at the top-left corner; a picture reports right
// clicks and double clicks.
class PictureBox : public QLabel {
public:
    PictureBox(TForm1 *form, int number, QWidget *parent) : QLabel(parent), m_form(form), m_number(number)
    {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override { m_form->OpenPictureMenu(m_number, event->globalPos()); }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_form->Session().PictureDoubleClicked(m_number);
    }

private:
    TForm1 *m_form;
    int m_number;
};

// The balance slider. A horizontal scroll bar takes the arrow keys the wrong way round (Right
// moves the thumb to the left, towards an all-melee garrison); here Right, Up and PageUp move it
// right.
class BalanceSlider : public QScrollBar {
public:
    explicit BalanceSlider(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Right: triggerAction(isRightToLeft() ? SliderSingleStepSub : SliderSingleStepAdd); return;
        case Qt::Key_Left: triggerAction(isRightToLeft() ? SliderSingleStepAdd : SliderSingleStepSub); return;
        case Qt::Key_Up: triggerAction(SliderSingleStepAdd); return;
        case Qt::Key_Down: triggerAction(SliderSingleStepSub); return;
        case Qt::Key_PageUp: triggerAction(SliderPageStepAdd); return;
        case Qt::Key_PageDown: triggerAction(SliderPageStepSub); return;
        default: QScrollBar::keyPressEvent(event);
        }
    }
};

// The window's background: a click where no control is recalculates.
class BackgroundCanvas : public QWidget {
public:
    BackgroundCanvas(TForm1 *form, QWidget *parent) : QWidget(parent), m_form(form) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            childAt(event->position().toPoint()) == nullptr)
            m_form->Session().BackgroundClicked();
    }

private:
    TForm1 *m_form;
};

// Menus show their pictures at the size the window shows them: at the desktop's small icon size
// several units look alike.
class MenuPictureStyle : public QProxyStyle {
public:
    static MenuPictureStyle *Instance()
    {
        static MenuPictureStyle *style = [] {
            auto *created = new MenuPictureStyle;
            created->setParent(qApp);
            return created;
        }();
        return style;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Set on menus only; some size calculations ask without naming the menu.
        if (metric == PM_SmallIconSize)
            return kMenuPictureWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A label that shows a calculated number. Its number may be wider than the room before the next
// control on its row (a troop count of ten digits): then it ends in "…" and never runs into its
// neighbour; the tooltip and screen readers have the whole text.
class ResultLabel : public QLabel {
public:
    using QLabel::QLabel;

    // How wide the label may grow from its left edge; 0 while not known.
    void SetRoom(int room) { m_room = room; }

    // As wide as its text, up to its room.
    void FitText()
    {
        adjustSize();
        if (m_room > 0 && width() > m_room)
            resize(m_room, height());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QRect room = contentsRect();
        if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
    }

private:
    int m_room = 0;
};

// A missing picture leaves the control blank; the window still opens.
QPixmap CachedPicture(const QString &relative)
{
    return ReadPicture(ResolvePicture(relative), "bmp");
}

// The credits' own words as img/CREDITS.md has them, each paragraph on one line, listed for the
// translation file; the table's rows are names and stay as they are.
[[maybe_unused]] constexpr const char *kCreditsWords[] = {
    QT_TRANSLATE_NOOP("Credits", "# Picture credits"),
    QT_TRANSLATE_NOOP("Credits",
                      "Every picture in this folder is drawn at build time from the icons in svg/. The icons come "
                      "from the Game Icons collection (game-icons.net) and are licensed under Creative Commons "
                      "Attribution 3.0 (CC BY 3.0), https://creativecommons.org/licenses/by/3.0/."),
    QT_TRANSLATE_NOOP("Credits",
                      "Changes made: the icons were recoloured, composed with our own backgrounds, borders and "
                      "badges (numbers, veteran, elite, royal and other marks), resized, and in one case turned a "
                      "quarter. The svg/ files themselves hold the icons' path data unchanged, each wrapped in a "
                      "plain 512 x 512 SVG."),
    QT_TRANSLATE_NOOP("Credits", "The badges, the empty-place outlines and the question mark are our own drawing."),
    QT_TRANSLATE_NOOP("Credits", "| Icon | Authors | Used for |"),
};

QString CreditsText()
{
    QFile credits(ResolvePicture(QStringLiteral("img/CREDITS.md")));
    if (!credits.open(QIODevice::ReadOnly))
        return TForm1::tr("The pictures' credits (img/CREDITS.md) are missing.");
    // Paragraph by paragraph in the reader's language: a paragraph's lines joined, a table's
    // column names; a paragraph without a translation stays as the file has it.
    const auto translated = [](const QString &text) {
        const QByteArray source = text.toUtf8();
        return QCoreApplication::translate("Credits", source.constData());
    };
    QStringList paragraphs = QString::fromUtf8(credits.readAll()).trimmed().split(QStringLiteral("\n\n"));
    for (QString &paragraph : paragraphs) {
        QStringList lines = paragraph.split(QLatin1Char('\n'));
        if (paragraph.startsWith(QLatin1Char('|'))) {
            lines.first() = translated(lines.first());
            paragraph = lines.join(QLatin1Char('\n'));
        } else {
            paragraph = translated(lines.join(QLatin1Char(' ')));
        }
    }
    return paragraphs.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

QString HelpText()
{
    return TForm1::tr("# %1\n\nVersion %2\n\n"
                      "## How to use\n\n"
                      "- Type the castle's base values, the commander's and castellan's bonuses, the soldiers "
                      "on the wall and each wave's attackers and siege tools.\n"
                      "- **Right-click a picture** to choose its unit, tool or equipment; **double-click** it to "
                      "empty it.\n"
                      "- **Tab** reaches the pictures after the fields; the **Menu key** or **Shift+F10** opens the "
                      "focused picture's menu, **Delete** empties it.\n"
                      "- **Enter**, leaving a field, a click on the window's background, the balance slider and "
                      "the FRONT box recalculate all six waves.\n"
                      "- The balance slider splits the soldiers between melee (left) and ranged (right).\n"
                      "- The setup is kept in options.ini when the window closes and comes back at the next "
                      "start.\n\n")
               .arg(ToQ(fd::kCaption), QStringLiteral(BATTLECALC_VERSION)) +
        PlayerTools::HelpText() + CreditsText();
}

}  // namespace

TForm1::TForm1(ProfileFile &settings, const ProfileFile &custom, QWidget *parent)
    : QWidget(parent), m_session(*this, *this, settings, custom)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQ(fd::kCaption));
    // The small icon: title bars and task lists show no more, and the large one took as long to
    // decode as a tenth of the start. A BMP, like the pictures: a PNG would load its library only
    // for this. Read by its format: an icon from a bare file name has every image plugin loaded to
    // guess it.
    setWindowIcon(QIcon(ReadPicture(ResolvePicture(QStringLiteral("img/app_48.bmp")), "bmp")));
    setFont(DesignFont(lo::kWindow.font));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToColour(lo::kWindow.colour));
    colours.setColor(QPalette::WindowText, ToColour(lo::kWindowText));
    setPalette(colours);
    setAutoFillBackground(true);

    showError = [this](const QString &text) { QMessageBox::critical(this, ToQ(fd::kCaption), text); };
    m_session.ShowMessagesWith([this](const MessageLines &message) { showError(MessageText(message)); });

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The scrolling frame is no control of its own: Tab goes from the slider back to Edit1, not to
    // an invisible stop. It still scrolls the focused field into view.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_canvas = new BackgroundCanvas(this, m_scroll);
    m_canvas->setObjectName(QStringLiteral("Canvas"));
    m_canvas->setFixedSize(lo::kCanvasWidth, lo::kCanvasHeight);
    m_canvas->setAutoFillBackground(true);
    m_scroll->setWidget(m_canvas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // A new field first lays out its empty text in the application's font before it takes the
    // window's: with the window's font as the application's while the controls are built, the
    // start loads five fonts instead of seven (an eighth fewer instructions to the first frame).
    // Dialogs, menus and tooltips get the desktop's font back afterwards, whatever happens.
    {
        const auto desktopFont = qScopeGuard([font = QApplication::font()] { QApplication::setFont(font); });
        QApplication::setFont(font());
        BuildControls();
    }
    m_tools = new PlayerTools(*this, settings.Path().parent_path());
    new WindowAccess(this);
    FitToScreen();

    // An action rather than a bare shortcut, so that the player tools' menu offers it too.
    auto *help = new QAction(tr("&Help"), this);
    help->setObjectName(QStringLiteral("Help"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutVisibleInContextMenu(true);
    connect(help, &QAction::triggered, this, &TForm1::ShowHelp);
    addAction(help);
}

TForm1::~TForm1() = default;

void TForm1::BuildControls()
{
    const QFont windowFont = DesignFont(lo::kWindow.font);
    m_canvas->setPalette(DesignPalette(lo::TextRole::WindowText, lo::BackgroundRole::Window));
    std::map<std::pair<lo::TextRole, lo::BackgroundRole>, QPalette> ownColours;
    for (const fd::Control &design : fd::kControls) {
        const lo::Place &place = lo::PlaceOf(design);
        QWidget *widget = nullptr;
        const QString name = ToQ(design.name);
        switch (design.kind) {
        case fd::Kind::EditField:
        case fd::Kind::Rule: {
            const int number = NumberOf(design);
            auto *field = new DigitField(m_canvas);
            field->setFrame(false);
            field->setText(ToQ(design.text));
            field->setEnabled(design.enabled);
            field->setReadOnly(design.read_only);
            if (!design.enabled)
                field->setFocusPolicy(Qt::NoFocus);
            connect(field, &QLineEdit::textChanged, this,
                    [this, number] { m_session.EditChanged(number, !m_settingText); });
            connect(field, &DigitField::enterPressed, this, [this] { m_session.EnterPressed(); });
            // An undo or redo changes the text as typing does and then stands for a confirmed
            // value: the results follow it as they follow Enter.
            connect(field, &DigitField::undone, this, [this] { m_session.EnterPressed(); });
            connect(field, &DigitField::focusLeft, this, [this] { m_session.FieldLeft(); });
            m_edits.at(static_cast<std::size_t>(number)) = field;
            widget = field;
            break;
        }
        case fd::Kind::Label: {
            // A label a calculation fills starts empty: its design text is a placeholder ("loss",
            // "wall1") that a player would read as a broken result.
            const bool calculated = WrittenByCalculation(NumberOf(design));
            auto *label = calculated ? new ResultLabel(m_canvas) : new QLabel(ToQ(design.text), m_canvas);
            label->setAutoFillBackground(true);
            m_labels.at(static_cast<std::size_t>(NumberOf(design))) = label;
            m_fittedLabels.at(static_cast<std::size_t>(NumberOf(design))) = place.width <= 0;
            widget = label;
            break;
        }
        case fd::Kind::Picture:
        case fd::Kind::Icon: {
            const int number = NumberOf(design);
            auto *picture = new PictureBox(this, number, m_canvas);
            for (const PopupMenu menu : kPopupMenus)
                if (MenuName(menu) == design.popup)
                    m_pictureMenus[number] = menu;
            picture->setPixmap(CachedPicture(QStringLiteral("img/%1.bmp").arg(ToQ(design.bitmap))));
            m_images.at(static_cast<std::size_t>(number)) = picture;
            widget = picture;
            break;
        }
        case fd::Kind::CheckBox: {
            m_front = new QCheckBox(ToQ(design.text), m_canvas);
            m_front->setChecked(fd::kFrontCheckedAtStart);
            m_front->setAutoFillBackground(true);
            connect(m_front, &QCheckBox::clicked, this, [this] { m_session.FrontClicked(); });
            widget = m_front;
            break;
        }
        case fd::Kind::Slider: {
            m_slider = new BalanceSlider(m_canvas);
            m_slider->setRange(fd::kBalanceSlider.minimum, fd::kBalanceSlider.maximum);
            m_slider->setValue(fd::kBalanceSlider.position);
            m_slider->setSingleStep(fd::kBalanceSlider.single_step);
            m_slider->setPageStep(fd::kBalanceSlider.page_step);
            m_slider->setFocusPolicy(Qt::StrongFocus);
            if (fd::kBalanceSlider.hand_cursor)
                m_slider->setCursor(Qt::PointingHandCursor);
            connect(m_slider, &QScrollBar::valueChanged, this, [this] { m_session.SliderChanged(); });
            widget = m_slider;
            break;
        }
        }
        widget->setObjectName(name);
        // Most controls have the window's font and colours and take them from the canvas: a font
        // of their own would lay out their text once more.
        if (QFont font = DesignFont(place.font); font != windowFont)
            widget->setFont(font);
        if (place.text_role != lo::TextRole::WindowText || place.background != lo::BackgroundRole::Window) {
            const auto key = std::pair(place.text_role, place.background);
            auto colours = ownColours.find(key);
            if (colours == ownColours.end())
                colours = ownColours.emplace(key, DesignPalette(place.text_role, place.background)).first;
            widget->setPalette(colours->second);
        }
        if (!design.hint.empty())
            widget->setToolTip(ToQ(design.hint));
        PlaceAsDesigned(*widget, design);
    }

    // Each result's room: up to the nearest control to its right on its row, or the canvas's margin.
    for (QLabel *label : m_labels) {
        auto *result = dynamic_cast<ResultLabel *>(label);
        if (!result)
            continue;
        const QRect row(result->x(), result->y(), lo::kCanvasWidth, result->fontMetrics().height());
        int right = lo::kCanvasWidth - lo::kCanvasMargin;
        for (const QObject *child : m_canvas->children()) {
            const auto *other = qobject_cast<const QWidget *>(child);
            if (other && other != result && other->x() > result->x() && other->geometry().intersects(row))
                right = std::min(right, other->x() - 2);
        }
        result->SetRoom(right - result->x());
    }

    QWidget *previous = nullptr;
    for (std::string_view name : lo::kFocusOrder) {
        auto *widget = m_canvas->findChild<QWidget *>(ToQ(name), Qt::FindDirectChildrenOnly);
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

QMenu *TForm1::Menu(PopupMenu kind)
{
    // Menus are built when first opened: their icons are not needed to show the window.
    if (const auto built = m_menus.find(kind); built != m_menus.end())
        return built->second;
    auto *menu = new QMenu(this);
    menu->setObjectName(ToQ(MenuName(kind)));
    menu->setStyle(MenuPictureStyle::Instance());
    for (const MenuItemInfo &info : MenuItems(kind)) {
        QAction *action = menu->addAction(ToQ(info.caption));
        action->setObjectName(ToQ(info.item));
        action->setVisible(!info.hidden);
        if (info.icon)
            action->setIcon(QIcon(CachedPicture(ToQ(info.picture))));
        const std::int32_t choice = info.choice;
        connect(action, &QAction::triggered, this, [this, kind, choice] { m_session.MenuChosen(kind, choice); });
    }
    m_menus[kind] = menu;
    return menu;
}

void TForm1::ShowHelp()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Help"));
    dialog.setWindowTitle(tr("Help: %1").arg(windowTitle()));
    auto *text = new QTextBrowser(&dialog);
    text->setOpenExternalLinks(true);
    text->setMarkdown(HelpText());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Long credits scroll inside the dialog; the dialog itself always fits the screen.
    QSize size(640, 720);
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    dialog.exec();
}

QRect FittedWindow(const QSize &wanted, const QPoint &designed, const QRect &available, int frame, int bar)
{
    // A side that must scroll takes its scroll bar's room from the other side while the screen has
    // it, so that a window too tall for the screen gets a vertical scroll bar only.
    const QSize room(available.width(), available.height() - frame);
    QSize size = wanted;
    if (wanted.height() > room.height())
        size.rwidth() = std::min(wanted.width() + bar, room.width());
    if (wanted.width() > room.width())
        size.rheight() = std::min(wanted.height() + bar, room.height());
    size = size.boundedTo(room);
    const int x = std::max(available.left(), std::min(designed.x(), available.left() + room.width() - size.width()));
    const int y = std::max(available.top(), std::min(designed.y(), available.top() + room.height() - size.height()));
    return QRect(QPoint(x, y), size);
}

void TForm1::FitToScreen()
{
    // The design position, and as much of the whole layout as the screen holds; the rest scrolls.
    QRect fitted(QPoint(lo::kWindow.left, lo::kWindow.top), m_canvas->size());
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const int frameAllowance = 40;  // title bar and borders of a typical desktop
        fitted = FittedWindow(fitted.size(), fitted.topLeft(), screen->availableGeometry(), frameAllowance,
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll));
    }
    move(fitted.topLeft());
    resize(fitted.size());
}

QLabel *TForm1::Label(int number) const
{
    return m_labels.at(static_cast<std::size_t>(number));
}

void TForm1::OpenPictureMenu(int image, const QPoint &globalPosition)
{
    const auto menu = m_pictureMenus.find(image);
    if (menu == m_pictureMenus.end())
        return;
    m_session.PictureContextPopup(image);
    QMenu *popup = Menu(menu->second);
    if (const std::optional<PicturePlace> place = PlaceOfPicture(image))
        PictureTips::MarkChoice(popup, m_session.State(), *place);
    popup->popup(globalPosition);
}

std::string TForm1::EditText(int edit) const
{
    const QString shown = Edit(edit)->text();
    // A stored text that is not UTF-8 goes back to the file byte for byte while it is unchanged.
    if (const auto stored = m_storedBytes.find(edit); stored != m_storedBytes.end() && stored->second.shown == shown)
        return stored->second.bytes;
    return shown.toStdString();
}

void TForm1::SetEditText(int edit, std::string_view text)
{
    DigitField *field = Edit(edit);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString value = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (utf8.hasError())
        m_storedBytes[edit] = {value, std::string(text)};
    else
        m_storedBytes.erase(edit);
    if (field->text() != value) {
        const bool outer = std::exchange(m_settingText, true);
        field->setText(value);
        m_settingText = outer;
    }
}

std::string TForm1::LabelText(int label) const
{
    return Label(label)->text().toStdString();
}

void TForm1::SetLabelText(int label, std::string_view text)
{
    QLabel *widget = Label(label);
    const QString shown = ToQ(text);
    // Every recalculation writes every result label, and most keep their text: sizing and
    // announcing one cost more than the whole calculation, so only a new text is.
    if (shown != widget->text()) {
        widget->setText(shown);
        if (auto *result = dynamic_cast<ResultLabel *>(widget))
            result->FitText();
        else if (m_fittedLabels.at(static_cast<std::size_t>(label)))
            widget->adjustSize();
        WindowAccess::LabelChanged(widget, label);
    }
    Q_EMIT labelChanged(label);
}

void TForm1::SetLabelColour(int label, Rgb colour)
{
    // Every recalculation colours the "left" labels; a new palette costs as much as the rest of
    // the recalculation, so it is set only when the colour changes.
    QLabel *widget = Label(label);
    const QColor ink = ToColour(colour);
    QPalette p = widget->palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        changed = changed || p.color(group, QPalette::WindowText) != ink;
    if (!changed)
        return;
    p.setColor(QPalette::WindowText, ink);
    widget->setPalette(p);
}

void TForm1::SetVisible(ControlRef control, bool visible)
{
    switch (control.kind) {
    case ControlKind::Edit: Edit(control.number)->setVisible(visible); break;
    case ControlKind::Label: Label(control.number)->setVisible(visible); break;
    case ControlKind::Image: Image(control.number)->setVisible(visible); break;
    }
}

bool TForm1::FrontChecked() const
{
    return m_front->isChecked();
}

// QCheckBox::setChecked does not Q_EMIT clicked(): the box's own handler stays out of it.
void TForm1::SetFrontChecked(bool checked)
{
    m_front->setChecked(checked);
}

int TForm1::SliderPosition() const
{
    return m_slider->value();
}

void TForm1::SetSliderPosition(int position)
{
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
}

std::string TForm1::DecimalSeparator() const
{
    return QLocale().decimalPoint().toStdString();
}

void TForm1::LoadPicture(int image, const std::string &path)
{
    Image(image)->setPixmap(LoadPictureFile(QString::fromStdString(path)));
    WindowAccess::PictureChanged(this, image);
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_firstByFallback) {
            // The fallback below ran ahead of the desktop's own first activation: this is that
            // same first activation, not a second one.
            m_firstByFallback = false;
        } else {
            m_activated = true;
            m_session.Activated();
        }
    }
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Some desktops never activate a new window (no window manager, focus stealing prevention);
    // the first activation then comes as soon as the window is up.
    QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

void TForm1::FirstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    m_firstByFallback = true;
    m_session.Activated();
}

void TForm1::FormCreate()
{
    m_session.Load();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing always saves; a save that fails is reported and the window closes all the same.
    m_session.Run([this] { m_session.Save(); });
    QWidget::closeEvent(event);
}
