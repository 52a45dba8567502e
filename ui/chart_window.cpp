/*
 * Turns label changes in the calculator into one deferred Follow, which reads the session's state
 * into m_chart and asks for a repaint. paintEvent then lays that chart out for the current window
 * size and hands the shapes to Paint, so a resize needs a new layout but no new data. Follow does
 * nothing while the window is hidden; showEvent calls it to catch up.
 */
#include "ui/chart_window.h"

#include "ui/calculator_window.h"
#include "ui/qt_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QTimer>

namespace {

QColor ToColour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Later steps cover earlier ones: bands, grid, bars, lines, dots, then text. A mark with a
// positive width is a rectangle placed by its corner; any other is a dot centred on its x and y.
void Paint(QPainter &painter, const ChartDrawing &drawing)
{
    for (const ChartDrawing::Mark &band : drawing.bands)
        painter.fillRect(QRectF(band.x, band.y, band.width, band.height), ToColour(band.colour));
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    for (const ChartDrawing::Line &line : drawing.grid)
        for (std::size_t i = 1; i < line.points.size(); ++i)
            painter.drawLine(QPointF(line.points[i - 1].x, line.points[i - 1].y),
                             QPointF(line.points[i].x, line.points[i].y));

    painter.setRenderHint(QPainter::Antialiasing);
    for (const ChartDrawing::Mark &mark : drawing.marks)
        if (mark.width > 0)
            painter.fillRect(QRectF(mark.x, mark.y, mark.width, mark.height), ToColour(mark.colour));
    for (const ChartDrawing::Line &line : drawing.lines) {
        // One path for the whole line lets the pen join its segments at the points; a line of a
        // single point leaves no stroke.
        QPainterPath path;
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const QPointF point(line.points[i].x, line.points[i].y);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.strokePath(path, QPen(ToColour(line.colour), line.width));
    }
    for (const ChartDrawing::Mark &mark : drawing.marks)
        if (mark.width <= 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToColour(mark.colour));
            painter.drawEllipse(QPointF(mark.x, mark.y), kDotRadius, kDotRadius);
        }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The widths below are right only for the font the caller has already set on the painter.
    const QFontMetricsF metrics = painter.fontMetrics();
    for (const ChartDrawing::Text &text : drawing.texts) {
        const QString shown = ToQ(text.text);
        // drawText starts at the left end of the baseline, so a text 30 pixels wide at x 100
        // starts at 85 for Middle and at 70 for End.
        double x = text.x;
        switch (text.anchor) {
        case ChartDrawing::Anchor::Start: break;
        case ChartDrawing::Anchor::Middle: x -= metrics.horizontalAdvance(shown) / 2; break;
        case ChartDrawing::Anchor::End: x -= metrics.horizontalAdvance(shown); break;
        }
        painter.setPen(ToColour(text.colour));
        painter.drawText(QPointF(x, text.y), shown);
    }
}

// The series' names the drawing gets in English, listed for the translation file.
[[maybe_unused]] constexpr const char *kSeriesNames[] = {
    QT_TRANSLATE_NOOP("ChartWindow", "Lost"), QT_TRANSLATE_NOOP("ChartWindow", "Left"),
    QT_TRANSLATE_NOOP("ChartWindow", "Wall"), QT_TRANSLATE_NOOP("ChartWindow", "Ranged"),
    QT_TRANSLATE_NOOP("ChartWindow", "Moat"), QT_TRANSLATE_NOOP("ChartWindow", "Gate")};

}  // namespace

// The form is held by reference and must outlive this window, which has no parent to delete it.
ChartWindow::ChartWindow(TForm1 &form) : QWidget(nullptr, Qt::Window), m_form(form)
{
    // A window of its own, not one kept above the calculator: an enlarged chart must not hide
    // the calculator for good. It does not keep the program running once the calculator closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("ChartWindow"));
    // The program's name follows it in the title bar, as in the calculator's boxes.
    setWindowTitle(tr("Defence chart"));
    // Qt no longer clears the background, so paintEvent must fill the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(640, 480);
    setMinimumSize(400, 300);
    auto *close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // A recalculation writes every result label: the chart follows once they all stand.
    connect(&form, &TForm1::labelChanged, this, [this] {
        if (m_following)
            return;
        // The first label of a batch queues the call and the rest return early; the zero timer
        // fires only once control is back in the event loop.
        m_following = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before Follow, so that a label set from then on queues a fresh call.
            m_following = false;
            Follow();
        });
    });
}

void ChartWindow::Follow()
{
    if (!isVisible())
        return;
    m_chart = ChartOfDefence(m_form.Session().State(), m_form.FrontChecked(), m_form.DecimalSeparator());
    update();
}

void ChartWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widget already counts as visible here, so Follow does not return early.
    Follow();
}

ChartWords ChartWindow::Words()
{
    ChartWords words;
    // The name is looked up at run time; one without a translation stays in English.
    words.series = [](const std::string &name) { return tr(name.c_str()).toStdString(); };
    words.defenders = tr("Defenders").toStdString();
    words.castle = tr("Castle values").toStdString();
    words.wave = [](int wave) { return tr("Wave %1").arg(wave).toStdString(); };
    words.wallFalls = tr("Wall falls").toStdString();
    return words;
}

void ChartWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The drawing is laid out for the SVG's 12-pixel sans-serif text.
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    painter.setFont(font);
    Paint(painter, DrawChart(m_chart, width(), height(), Words()));
}
